# The KDE thumbnail plugin's Debian package, built from the install component
# "kde" when the plugin is built: inkpeek itself depends on neither Qt nor
# KDE Frameworks. dpkg-shlibdeps names the Qt and KIO libraries.
if(NOT TARGET inkpeekthumbnail)
  return()
endif()

set(INKPEEK_KDE_PACKAGE inkpeek-kde-thumbnailer)
set(CPACK_DEBIAN_KDE_PACKAGE_NAME ${INKPEEK_KDE_PACKAGE})
set(CPACK_DEBIAN_KDE_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_KDE_PACKAGE_SECTION kde)
# The plugin runs this very build's program; KIO's thumbnail worker, the only
# one that loads thumbnail plugins, comes with kio-extras.
set(CPACK_DEBIAN_KDE_PACKAGE_DEPENDS
  "inkpeek (= ${CPACK_DEBIAN_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}), kio-extras")
set(CPACK_DEBIAN_KDE_PACKAGE_ENHANCES "dolphin")
# CPack gives every package the one summary line; the long description says
# what this one holds.
string(CONCAT CPACK_DEBIAN_KDE_DESCRIPTION
  "The plugin that KDE's thumbnail service loads, so that Dolphin and the
"
  "file dialogs of KDE applications show inkpeek's thumbnails of KVR ink
"
  "profiles and components, QuadToneRIP curve files, VLP linearization
"
  "processes, VRX profiles and CGATS / IT8 measurement files, instead of
"
  "their icons or pages of their text.")
# The fonts serve the program that draws, not the plugin.
set(CPACK_DEBIAN_INKPEEK_PACKAGE_RECOMMENDS "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
unset(CPACK_DEBIAN_PACKAGE_RECOMMENDS)

install(FILES ${PROJECT_BINARY_DIR}/data/copyright ${PROJECT_BINARY_DIR}/data/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${INKPEEK_KDE_PACKAGE} COMPONENT kde)
install(FILES data/debian/kde-lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME ${INKPEEK_KDE_PACKAGE} COMPONENT kde)
