# What `cmake --install` puts where, and the .deb made from it (`make package`).
# Debian's layout for games: the programs in <prefix>/games, the assets in
# <prefix>/share/games/unpark/assets (the programs find them from their own folder).
include(GNUInstallDirs)

install(TARGETS unpark RUNTIME DESTINATION ${UNPARK_INSTALL_BINDIR})
# The content tools, whichever tools/ defines.
foreach(_tool IN ITEMS unpark-levels)
  if(TARGET ${_tool})
    install(TARGETS ${_tool} RUNTIME DESTINATION ${UNPARK_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION ${UNPARK_INSTALL_ASSETSDIR})
install(FILES "${CMAKE_SOURCE_DIR}/packaging/unpark.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/unpark.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/games.unpark.Unpark.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/unpark)
# lintian reads a package's own overrides from here; none are needed today.
if(EXISTS "${CMAKE_SOURCE_DIR}/packaging/lintian-overrides")
  install(FILES "${CMAKE_SOURCE_DIR}/packaging/lintian-overrides" DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME unpark)
endif()

# Manual pages and the changelog go in compressed, as Debian wants them (gzip -n: no name
# or time stamp inside, so the package is the same from build to build).
set(_gz_files)
foreach(_pair IN ITEMS "${CMAKE_BINARY_DIR}/unpark.6|unpark.6.gz"
                       "${CMAKE_SOURCE_DIR}/packaging/unpark-levels.6|unpark-levels.6.gz"
                       "${CMAKE_SOURCE_DIR}/packaging/changelog|changelog.gz")
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 _in)
  list(GET _pair 1 _out)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/${_out}"
                     COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip "${_in}" "${CMAKE_BINARY_DIR}/${_out}"
                     DEPENDS "${_in}" VERBATIM)
  list(APPEND _gz_files "${CMAKE_BINARY_DIR}/${_out}")
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${_gz_files})
add_dependencies(compressed_docs man_page)
install(FILES "${CMAKE_BINARY_DIR}/unpark.6.gz" "${CMAKE_BINARY_DIR}/unpark-levels.6.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/unpark)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME unpark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car-escape puzzle game: swipe the cars out of a packed parking lot")
file(READ "${CMAKE_SOURCE_DIR}/packaging/description.txt" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_CONTACT "Unpark developers <team@unpark.games>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's dependencies are read from the shared libraries the programs link, plus
# what is opened at run time: the GUI font and a GL driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1-mesa-dri, libegl1")
set(CPACK_STRIP_FILES ON)
include(CPack)
