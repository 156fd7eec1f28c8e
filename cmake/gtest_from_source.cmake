# GoogleTest for a cross build: the build machine's libraries are for the wrong system, so
# Debian's GoogleTest sources (/usr/src/googletest, package googletest) are built along with the
# project, under the names find_package(GTest) gives.
set(ORNAK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS ${ORNAK_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${ORNAK_GTEST_SOURCE_DIR}: install the "
                        "Debian package googletest or set ORNAK_GTEST_SOURCE_DIR")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
# Our warning flags are for our code; GoogleTest is built with its own.
get_directory_property(ornak_saved_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${ORNAK_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${ornak_saved_options}")

foreach(lib gtest gtest_main gmock gmock_main)
    if(TARGET ${lib} AND NOT TARGET GTest::${lib})
        add_library(GTest::${lib} ALIAS ${lib})
    endif()
endforeach()

# Listing a test program's cases means running it under the emulator; leave that to ctest
# rather than doing it after every link.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
