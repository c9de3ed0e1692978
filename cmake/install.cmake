# What `cmake --install` puts where, and the .deb made from it (`make package`).
# The program finds its assets at <prefix>/bin/../share/unpark/assets.
include(GNUInstallDirs)

install(TARGETS unpark RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The content tools, whichever tools/ defines.
foreach(_tool IN ITEMS unpark-levels)
  if(TARGET ${_tool})
    install(TARGETS ${_tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION ${CMAKE_INSTALL_DATADIR}/unpark/assets)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/unpark.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/unpark.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${CMAKE_BINARY_DIR}/unpark.6" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME unpark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Car-escape puzzle game: swipe the cars out of a packed parking lot")
set(CPACK_PACKAGE_CONTACT "Unpark developers <unpark@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's dependencies are read from the shared libraries the programs link, plus
# what is opened at run time: the GUI font and a GL driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1-mesa-dri, libegl1")
set(CPACK_STRIP_FILES ON)
include(CPack)
