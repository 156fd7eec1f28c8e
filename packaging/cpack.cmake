# CPack settings: a Debian package on Linux (cpack -G DEB, make package), an NSIS installer on
# Windows (cpack -G NSIS). Included from packaging/CMakeLists.txt, which sets the names used here.

set(CPACK_PACKAGE_NAME ${ORNAK_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The ORNAK-01 Configurator developers")
set(CPACK_PACKAGE_CONTACT ${ORNAK_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${ORNAK_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for ORNAK-01 alarm annunciator panels")
# Debian shows the lines after the summary as the long description.
set(CPACK_PACKAGE_DESCRIPTION
    "The desktop editor for the ORNAK-01 alarm annunciator panel (16 to 64
alarm inputs, a buzzer and a bell): it edits the panel's configuration in
one window, writes it to the panel over a serial line and reads it back,
changes the panel's bus address and remembers the serial port per user.
.
The package also holds ornak-panel-sim, an emulated panel on a
pseudo-terminal, to try the editor without a panel.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "ORNAK-01 Configurator")
# The programs without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/" "/\\\\.cache/")

# Debian
set(CPACK_DEBIAN_PACKAGE_NAME ${ORNAK_PACKAGE_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ORNAK_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORNAK_HOMEPAGE})
# The libraries the programs link, with the versions they need, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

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
else()
    set(CPACK_GENERATOR DEB)
endif()
include(CPack)
