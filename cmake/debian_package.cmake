# Installing: the binary in PREFIX/games, its data, a menu entry, an icon, AppStream metadata,
# the manual page and the Debian documents; `cpack` makes a .deb of it.
include(GNUInstallDirs)

# The changelog's latest entry names the version the package carries.
file(STRINGS packaging/changelog GM_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT GM_CHANGELOG_TOP MATCHES "^gillmarsh \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the latest entry is not version ${PROJECT_VERSION} "
    "(the project's version): ${GM_CHANGELOG_TOP}")
endif()

# Debian ships manual pages and changelogs compressed to the full, without a time stamp.
set(GM_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
foreach(page gillmarsh.6 changelog)
  add_custom_command(OUTPUT ${GM_PACKAGING_OUT}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GM_PACKAGING_OUT}
    COMMAND sh -c "gzip -9 -n -c '${CMAKE_SOURCE_DIR}/packaging/${page}' > '${page}.gz'"
    WORKING_DIRECTORY ${GM_PACKAGING_OUT}
    DEPENDS packaging/${page} VERBATIM)
  list(APPEND GM_PACKAGING_PAGES ${GM_PACKAGING_OUT}/${page}.gz)
endforeach()
add_custom_target(gm_packaging_pages ALL DEPENDS ${GM_PACKAGING_PAGES})

install(TARGETS gillmarsh RUNTIME DESTINATION games)
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gillmarsh/data)
install(FILES packaging/gillmarsh.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME gillmarsh.svg)
install(FILES packaging/com.gillmarsh.fishing.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GM_PACKAGING_OUT}/gillmarsh.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${GM_PACKAGING_OUT}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gillmarsh)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gillmarsh)
set(CPACK_PACKAGE_CONTACT "Gillmarsh developers <dev@gillmarsh.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual fishing game")
set(CPACK_PACKAGE_DESCRIPTION "A fisherman in a boat casts a hook that sinks, turns and catches fish
on the way up while the player steers it; the catch flies into the basket,
and its coins buy a bigger hook, a longer line and earnings while the game
is closed.

Twenty-five levels, a hook shop and nineteen languages; played with the
mouse, a touch screen, the keyboard or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# What Debian's own stripping also drops: the compilers' version notes.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian_strip_comments.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binary's own links; the fonts are found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened at run time (for the connectivity probe), so shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-noto-core, fonts-noto-cjk, fonts-wqy-microhei")
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libcurl4 (>= 7.85) | libcurl3-gnutls (>= 7.85)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
