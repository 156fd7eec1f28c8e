# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread and std::mutex need) and runs what it builds under wine:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DORNAK_WITH_QT=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORNAK_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${ORNAK_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${ORNAK_MINGW_TRIPLE}-gcc-posix)
find_program(CMAKE_RC_COMPILER NAMES ${ORNAK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORNAK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Header-only packages of the build machine serve the target, but only their own headers: the
# package's include folder is /usr/include, whose C library headers must never reach a Windows
# build. src/document takes nlohmann-json from this folder when it is set.
if(EXISTS /usr/include/nlohmann/json.hpp)
    set(ORNAK_NLOHMANN_JSON_HEADERS /usr/include/nlohmann CACHE PATH "nlohmann-json's headers")
endif()

# The C++ runtime and the thread library linked in: a test program runs under wine, or on a
# Windows machine, without the compiler's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs built here (test discovery, ctest) run under wine.
find_program(ORNAK_WINE NAMES wine wine64)
if(ORNAK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ORNAK_WINE})
endif()
