# Installs the build into PREFIX and checks that a desktop would find the game: the program, a
# valid menu entry that starts it by name, the icon the entry names, and a manual page that man
# reads without a warning.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(entry ${PREFIX}/share/applications/castle-defence.desktop)
foreach(file bin/castle-defence share/applications/castle-defence.desktop
             share/icons/hicolor/scalable/apps/castle-defence.svg
             share/man/man6/castle-defence.6.gz)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS ${entry} lines)
list(GET lines 0 first)
if(NOT first STREQUAL "[Desktop Entry]")
  message(FATAL_ERROR "the menu entry does not begin with [Desktop Entry]")
endif()
foreach(line "Type=Application" "Exec=castle-defence" "Icon=castle-defence" "Terminal=false")
  list(FIND lines "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the menu entry lacks \"${line}\"")
  endif()
endforeach()
# The menu's own validator, where it is installed (desktop-file-utils; tools/test.sh installs it).
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${output}")
  endif()
else()
  message(STATUS "desktop-file-validate not installed: the menu entry's keys checked only")
endif()
# man formats the page as a terminal would and reports every troff warning (lintian's check).
find_program(MAN man)
if(MAN)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
                          ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z
                          ${PREFIX}/share/man/man6/castle-defence.6.gz
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man finds fault with the manual page (${result}):\n${warnings}")
  endif()
endif()
execute_process(COMMAND ${PREFIX}/bin/castle-defence --version RESULT_VARIABLE result
                OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR version STREQUAL "")
  message(FATAL_ERROR "the installed game does not start: ${result}")
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "installed and checked")
