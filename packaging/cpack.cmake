# CPack settings of the Windows installer (cpack -G NSIS). Included from packaging/CMakeLists.txt,
# which sets the names used here. The Debian package is built by Debian's own tools from debian/
# (make package).

set(CPACK_PACKAGE_NAME ${ORNAK_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The ORNAK-01 Configurator developers")
set(CPACK_PACKAGE_CONTACT ${ORNAK_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${ORNAK_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for ORNAK-01 alarm annunciator panels")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/debian/copyright)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "ORNAK-01 Configurator")
# The programs without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/" "/\\\\.cache/")

# Windows installer: a Start menu entry for the editor and an uninstaller.
set(CPACK_NSIS_PACKAGE_NAME "ORNAK-01 Configurator")
set(CPACK_NSIS_DISPLAY_NAME "ORNAK-01 Configurator ${PROJECT_VERSION}")
set(CPACK_NSIS_URL_INFO_ABOUT ${ORNAK_HOMEPAGE})
set(CPACK_NSIS_CONTACT ${ORNAK_MAINTAINER})
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\ornak-configurator.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    # A 64-bit editor belongs in "Program Files", not in "Program Files (x86)".
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
endif()
set(CPACK_PACKAGE_EXECUTABLES ornak-configurator "ORNAK-01 Configurator")

if(WIN32)
    set(CPACK_GENERATOR NSIS)
endif()
include(CPack)
