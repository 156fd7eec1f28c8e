# The user guide: the README with every file under docs/ that it links (its pictures, the
# Windows notes), laid out as in the source tree so that the links hold, and the example
# configurations. Included from packaging/CMakeLists.txt on Linux.

set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${ORNAK_PACKAGE_NAME})
set(readme ${PROJECT_SOURCE_DIR}/README.md)
# A picture linked or unlinked in the README changes what is installed.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})

install(FILES ${readme} DESTINATION ${docdir})
file(READ ${readme} readme_text)
# Markdown links "](docs/...)"; the bracket is left out of the match, as CMake's lists take
# square brackets for quotes.
string(REGEX MATCHALL "\\(docs/[^)# ]+\\)" links "${readme_text}")
list(TRANSFORM links REPLACE "^\\((.*)\\)$" "\\1")
list(REMOVE_DUPLICATES links)
foreach(link IN LISTS links)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${link})
        message(FATAL_ERROR "packaging: README.md links ${link}, which does not exist")
    endif()
    get_filename_component(folder ${link} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${link} DESTINATION ${docdir}/${folder})
endforeach()

file(GLOB examples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/examples/*.ornak)
install(FILES ${examples} DESTINATION ${docdir}/examples)
