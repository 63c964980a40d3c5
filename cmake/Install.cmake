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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkpeek)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "previews and thumbnails of printer-calibration files")
set(CPACK_PACKAGE_DESCRIPTION
  "inkpeek shows what a printer-calibration file holds: KVR ink profiles and components, QuadToneRIP curve files, "
  "VLP linearization processes, VRX profiles and CGATS / IT8 measurement files, as colour ramps, patch grids, curve graphs and a 3D plot of the L*a*b* samples. "
  "It renders previews to PNG, SVG and PDF, and gives file managers thumbnails of these files.")
set(CPACK_PACKAGE_CONTACT "inkpeek developers <inkpeek@invalid>" CACHE STRING "The Debian package's maintainer")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries come from dpkg-shlibdeps. Installing the MIME package into
# /usr/share/mime/packages fires shared-mime-info's dpkg trigger, which
# rebuilds the MIME database; no maintainer scripts are needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "shared-mime-info, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-inter")
include(CPack)
