# Installing the game like any Linux game (cmake --install, or the .deb from
# cpack -G DEB): the executable in bin/, the designer data in
# share/deadlanes/ (engine/scene/Assets.cpp looks there first), the desktop
# entry, icons, AppStream metainfo and the man page; and the build's commit
# for --version. Included at the end of the top-level CMakeLists.txt.
include(GNUInstallDirs)

# The desktop's name for the game: desktop entry, metainfo and icons.
set(DL_APP_ID org.example.deadlanes)

# --version names the commit; the text is rewritten at every build and the file
# touched only when the commit changes.
set(_commit_cpp ${PROJECT_BINARY_DIR}/generated/BuildCommit.cpp)
add_custom_target(dl_build_commit
                  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${_commit_cpp}
                          -P ${PROJECT_SOURCE_DIR}/cmake/WriteBuildCommit.cmake
                  BYPRODUCTS ${_commit_cpp}
                  COMMENT "Reading the build's commit")
target_sources(deadlanes PRIVATE ${_commit_cpp})
add_dependencies(deadlanes dl_build_commit)

# The browser build is a page, not an install (cmake/Web.cmake).
if(EMSCRIPTEN)
  include(${PROJECT_SOURCE_DIR}/cmake/Web.cmake)
  return()
endif()

install(TARGETS deadlanes RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/deadlanes
        PATTERN README.md EXCLUDE)

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)
install(FILES ${PROJECT_BINARY_DIR}/packaging/deadlanes.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The desktop parts need the window (and the icon painter its PNG writer).
if(TARGET dl_sdl)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${DL_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${DL_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
else()
  message(STATUS "install: no front end, so no desktop entry, icons or metainfo")
endif()

# cpack -G DEB: a Debian package installing under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deadlanes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dead Lanes developers")
set(CPACK_PACKAGE_CONTACT "Dead Lanes developers <deadlanes@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D side-view zombie-survival game with ragdoll physics")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Every character is a physics ragdoll on one of eight ground lanes of a\n"
       "night street: guns, melee weapons, fire, saws, blasts, pets and kicks act\n"
       "on single limbs, which bleed, burn, break off or burst. Survive numbered\n"
       "campaign days of growing zombie waves, spend the day's income in the shop,\n"
       "set the loadout for the next day, or play the endless playground sandbox.\n"
       "Keyboard and mouse, gamepad or touch; English and Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://deadlanes.example.org")
# The shared libraries come from dpkg-shlibdeps; the fonts the text is drawn in
# (engine/sdl/SdlFonts.cpp) are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
include(CPack)
