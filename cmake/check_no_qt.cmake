# Fails when a std-only library reaches for Qt: a Qt header included by one of its sources, a
# Qt library among its links, or a Qt include folder among its (transitive) include folders.
# Run as: cmake -DSOURCE_DIR=<dir> -DLINKS=<a|b> -DINCLUDES=<a|b> -P check_no_qt.cmake; the
# function ornak_check_no_qt (ornak_targets.cmake) adds it as a library's test.

file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp")
if(NOT sources)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()

set(faults "")
foreach(source IN LISTS sources)
    # <QString>, <QtCore/qglobal.h>, "qobject.h" ...
    file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([Qq]t|Q[A-Za-z]|q[a-z0-9_]*\\.h)")
    foreach(hit IN LISTS hits)
        list(APPEND faults "${source}: ${hit}")
    endforeach()
endforeach()

# Adds to faults every entry of a "|"-separated list that matches pattern.
function(flag_matches joined pattern label)
    string(REPLACE "|" ";" entries "${joined}")
    foreach(entry IN LISTS entries)
        if(entry MATCHES "${pattern}")
            list(APPEND faults "${label} ${entry}")
        endif()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

flag_matches("${LINKS}" "Qt[0-9]*::|[Qq]t[0-9]*(Core|Gui|Widgets|Network|SerialPort|Test)" links)
flag_matches("${INCLUDES}" "[/\\\\][Qq]t[0-9]*([/\\\\]|$)|Qt[0-9]*Core" includes)

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Qt reaches a std-only library:\n  ${text}")
endif()
list(LENGTH sources checked)
message(STATUS "no Qt in ${SOURCE_DIR} (${checked} sources)")
