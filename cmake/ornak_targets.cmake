# The project's own target helpers, for every CMakeLists below the root: the check that keeps the
# std-only libraries free of Qt.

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
