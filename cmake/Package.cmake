# The manual page and the Debian package. `cmake --install build --strip` and
# `cpack -G DEB` (tools/package.sh) put the same files in place: the program, its menu entry, its
# icon and its manual page.

# The manual page is written from the built program's own --help.
find_program(CASTLE_GZIP gzip REQUIRED)
set(CASTLE_MANPAGE ${CMAKE_BINARY_DIR}/castle-defence.6)
add_custom_command(
  OUTPUT ${CASTLE_MANPAGE}.gz
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:castle-defence> -DOUT=${CASTLE_MANPAGE}
          -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
  COMMAND ${CASTLE_GZIP} -9 -n -k -f ${CASTLE_MANPAGE}
  DEPENDS castle-defence ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the manual page from castle-defence --help"
  VERBATIM)
add_custom_target(castle-defence-manpage ALL DEPENDS ${CASTLE_MANPAGE}.gz)
install(FILES ${CASTLE_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME castle-defence)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Castle Defence developers <castle-defence@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D castle-defence game")
set(CPACK_PACKAGE_DESCRIPTION
    "Day after day monsters walk in from the right toward the castle gate: the knight fights in "
    "front of it, the archer shoots from the wall, and every kill pays for the upgrades that keep "
    "the castle standing a day longer.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The linked libraries (SDL2, Box2D, the C++ runtime) are found by dpkg-shlibdeps. The program
# opens the others itself at run time with dlopen, which no scan of the executable can see, so
# they are named here, with the fonts it looks up through fontconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libcurl4, libfontconfig1, "
    "fonts-noto-cjk, fonts-dejavu-core")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS})
include(CPack)

# The package test builds the package, unpacks it into a folder of its own and plays a day with
# the program found there. A sanitizer build is not a program to package.
if(CASTLE_TESTS AND NOT CASTLE_SANITIZE)
  add_test(NAME DebianPackage.InstallsAProgramThatPlaysADay
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DWORK=${CMAKE_BINARY_DIR}/package-check -DVERSION=${PROJECT_VERSION}
                   -DREADELF=${CMAKE_READELF} -DCPACK=${CMAKE_CPACK_COMMAND}
                   -P ${PROJECT_SOURCE_DIR}/tools/check_package.cmake)
endif()
