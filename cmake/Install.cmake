# Desktop integration: the program, its file types, its thumbnailer entry and
# its manual page where a distribution expects them, and a Debian package of
# them all (cpack -G DEB).

configure_file(${PROJECT_SOURCE_DIR}/data/inkpeek.1.in ${PROJECT_BINARY_DIR}/data/inkpeek.1 @ONLY)
# Compressed, as Debian keeps manual pages; -n keeps the archive reproducible.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/inkpeek.1.gz
  COMMAND gzip -9nf -k ${PROJECT_BINARY_DIR}/data/inkpeek.1
  DEPENDS ${PROJECT_BINARY_DIR}/data/inkpeek.1
  COMMENT "Compressing the manual page")
add_custom_target(inkpeek_manual ALL DEPENDS ${PROJECT_BINARY_DIR}/data/inkpeek.1.gz)

install(FILES data/inkpeek.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES data/inkpeek.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${PROJECT_BINARY_DIR}/data/inkpeek.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The listing of software centres, and completion where each shell looks
# for the completions that packages bring.
install(FILES data/org.inkpeek.Inkpeek.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/completions/inkpeek.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME inkpeek)
install(FILES data/completions/_inkpeek DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES data/completions/inkpeek.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

# --- The Debian package ----------------------------------------------------
set(INKPEEK_MAINTAINER "inkpeek developers <maintainers@inkpeek.org>" CACHE STRING
  "The Debian package's maintainer, as \"Name <address>\"")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkpeek)
set(CPACK_PACKAGE_CONTACT "${INKPEEK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "previews and thumbnails of printer-calibration files")
# One string with its own line breaks: CPack puts the summary first and
# indents each line, and a CMake list here would join its parts with ";".
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "inkpeek shows what a printer-calibration file holds: KVR ink profiles and
"
  "components, QuadToneRIP curve files, VLP linearization processes, VRX
"
  "profiles and CGATS / IT8 measurement files, as colour ramps, patch grids,
"
  "curve graphs and a 3D plot of the L*a*b* samples. It renders previews to
"
  "PNG, SVG and PDF, compares two files, opens them in a window that follows
"
  "the file, and gives file managers thumbnails of these files.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries come from dpkg-shlibdeps. Installing the MIME package into
# /usr/share/mime/packages fires shared-mime-info's dpkg trigger, which
# rebuilds the MIME database (and hicolor's rebuilds the icon cache); no
# maintainer scripts are needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries are linked, by the program or the drawing module, where
# dpkg-shlibdeps finds them with their versions; the rest is what the
# desktop integration relies on.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "shared-mime-info, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-inter")

# The copyright file in Debian's machine-readable form, with our licence's
# text indented as that form wants it, and the package's changelog.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE INKPEEK_LICENSE_TEXT)
string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" INKPEEK_LICENSE_TEXT "${INKPEEK_LICENSE_TEXT}")
string(STRIP "${INKPEEK_LICENSE_TEXT}" INKPEEK_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" INKPEEK_LICENSE_TEXT "${INKPEEK_LICENSE_TEXT}")
string(REPLACE "\n" "\n " INKPEEK_LICENSE_TEXT " ${INKPEEK_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/data/debian/copyright.in ${PROJECT_BINARY_DIR}/data/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in ${PROJECT_BINARY_DIR}/data/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/changelog.Debian.gz
  COMMAND gzip -9nf -k ${PROJECT_BINARY_DIR}/data/changelog.Debian
  DEPENDS ${PROJECT_BINARY_DIR}/data/changelog.Debian
  COMMENT "Compressing the package's changelog")
add_custom_target(inkpeek_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/data/changelog.Debian.gz)
install(FILES ${PROJECT_BINARY_DIR}/data/copyright ${PROJECT_BINARY_DIR}/data/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME inkpeek)
# One package per install component: inkpeek, and the KDE thumbnail plugin's
# when it is built.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_INKPEEK_PACKAGE_NAME inkpeek)
include(${CMAKE_CURRENT_LIST_DIR}/KdePackage.cmake)
include(CPack)
