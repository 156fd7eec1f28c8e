# The project's own target helpers, for every CMakeLists below the root: its libraries, and the
# check that keeps the std-only ones free of Qt.

# ornak_library(<name> <sources>...): the static library ornak_<name>, alias ornak::<name>,
# whose users include its headers by their folder ("model/panel_config.h").
function(ornak_library name)
    add_library(ornak_${name} STATIC ${ARGN})
    add_library(ornak::${name} ALIAS ornak_${name})
    target_include_directories(ornak_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
endfunction()

set(ORNAK_CHECK_NO_QT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_no_qt.cmake)

# ornak_check_no_qt(<target>): the test <name>.NoQt for the library ornak_<name>. It fails when
# a source in the library's folder includes a Qt header, or when a Qt library or include folder
# reaches the target.
function(ornak_check_no_qt target)
    string(REGEX REPLACE "^ornak_" "" name ${target})
    get_target_property(source_dir ${target} SOURCE_DIR)
    add_test(NAME ${name}.NoQt
        COMMAND ${CMAKE_COMMAND}
            -DSOURCE_DIR=${source_dir}
            "-DLINKS=$<JOIN:$<TARGET_PROPERTY:${target},LINK_LIBRARIES>,|>"
            "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,|>"
            -P ${ORNAK_CHECK_NO_QT_SCRIPT}
    )
endfunction()
