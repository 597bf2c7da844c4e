# The files Debian's policy asks of every package: the copyright in the machine-readable
# format and the changelog of a native package, compressed like the manual page.
set(STF_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${STF_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/changelog
          ${CMAKE_CURRENT_BINARY_DIR}/changelog
  COMMAND ${STF_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/changelog
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(stf_changelog ALL DEPENDS ${STF_CHANGELOG})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/copyright ${STF_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: everything `cmake --install` puts in place, under /usr. Library
# dependencies come from the linked libraries; the rest are what the program needs at run
# time that no library link shows: a CJK font for its Chinese texts and the X11 platform
# plugin of Qt, which the Qt libraries only recommend.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shantufang)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "闪图坊 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture memory game for children (闪图坊)")
set(CPACK_PACKAGE_DESCRIPTION
    "闪图坊 trains a child's visual memory. A board of 3 x 3 to 6 x 6 tiles shows\n\
pictures of digits and letters; the child memorises them, presses Answer, and\n\
clicks the tile where the picture shown as the question was.\n\
\n\
The game is in Chinese, needs no network and keeps no settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# Reproducible: every archive member carries the time of the last commit, set as cpack
# starts, and the finished package is written again by dpkg-deb, which leaves nothing to
# the builder's umask, user or clock.
set(CPACK_STF_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_source_date.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack_rebuild_deb.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "闪图坊 developers <developers@shantufang.example.org>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-qpa-plugins")

include(CPack)
