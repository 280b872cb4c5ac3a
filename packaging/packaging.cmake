# `cpack -G DEB` in the build folder makes the Debian package lspreview_VERSION-1_ARCH.deb.
# Library dependencies come from dpkg-shlibdeps; the fonts of the phone's texts, the
# TIFF reader of skin pictures and Qt's translations of its own texts are named here.
# The desktop, MIME and icon caches are refreshed by the triggers of the packages that
# own them, so there are no maintainer scripts.
set(CPACK_PACKAGE_NAME lspreview)
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvanta <lspreview@orvanta.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-image-formats-plugins, qt6-translations-l10n, libarchive13")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# the first line is the synopsis, the rest the description (cpack indents it)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "previewer of Larkspinner phone media player skins
Skin authors of the Larkspinner media player for phones with 176x220 and
128x160 pixel screens open a skin's configuration file (.lss) and see the
skin exactly as the phone shows it, pixel for pixel, on a mock phone: its
five screens, reached with the phone's own keys. The skin's colours and
options can be tuned live and saved back into the skin, and any screen can
be saved as a PNG screenshot, also without a window.")
# Debian's place for the copyright and the changelog, the manual page compressed
set(LSP_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/finishstaging.cmake.in ${CMAKE_BINARY_DIR}/packaging/finishstaging.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/packaging/finishstaging.cmake)
include(CPack)
