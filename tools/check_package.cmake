# Builds the Debian package of BUILD_DIR, checks what it holds and what it depends on, unpacks it
# into a root of its own under WORK and plays a day headless with the program found there.
cmake_minimum_required(VERSION 3.25)
# cpack's Debian generator reads the program's libraries with dpkg-shlibdeps and file.
foreach(tool dpkg-deb dpkg-shlibdeps file)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is not installed: apt-get install dpkg-dev file "
                        "(tools/test.sh installs them)")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()
set(deb ${WORK}/castle-defence_${VERSION}_amd64.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Package Version Architecture Section Depends
                RESULT_VARIABLE result OUTPUT_VARIABLE fields)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${deb}: ${result}")
endif()
foreach(field "Package: castle-defence" "Version: ${VERSION}" "Architecture: amd64" "Section: games")
  string(FIND "${fields}" "${field}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package lacks \"${field}\":\n${fields}")
  endif()
endforeach()
string(REGEX MATCH "Depends: ([^\n]*)" depends "${fields}")
string(REPLACE ", " ";" depends "${CMAKE_MATCH_1}")
list(TRANSFORM depends REPLACE " .*" "")
# Linked (found by dpkg-shlibdeps) and opened at run time (named by hand): a package missing here
# is a game that installs and then fails to start, draw text, show pictures or play sound.
foreach(package libsdl2-2.0-0 libbox2d2 libstdc++6 libc6 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0
                libsdl2-mixer-2.0-0 libcurl4 libfontconfig1 fonts-noto-cjk fonts-dejavu-core)
  if(NOT package IN_LIST depends)
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()

set(root ${WORK}/root)
execute_process(COMMAND dpkg-deb -x ${deb} ${root} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()
set(program ${root}/usr/bin/castle-defence)
foreach(file usr/bin/castle-defence usr/share/applications/castle-defence.desktop
             usr/share/icons/hicolor/scalable/apps/castle-defence.svg
             usr/share/man/man6/castle-defence.6.gz)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "not in the package: /${file}")
  endif()
endforeach()
execute_process(COMMAND ${READELF} --section-headers ${program} OUTPUT_VARIABLE sections
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR sections MATCHES "\\.debug_info|\\.symtab")
  message(FATAL_ERROR "the packaged program is not stripped (${result})")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${root}/usr/share/applications/castle-defence.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate on the packaged entry:\n${output}")
  endif()
endif()

# A day: the start screen tapped, the knight swinging by himself, and 95 s for the 90 s day.
file(WRITE ${WORK}/day.txt "0.5 click Canvas/StartPanel\n1 toggle Canvas/AutoAttack on\n")
execute_process(COMMAND ${program} --headless --seconds 95 --seed 3 --data-dir ${WORK}/data
                        --script ${WORK}/day.txt --dump ${WORK}/day.json
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the packaged program failed (${result}):\n${output}")
endif()
file(READ ${WORK}/day.json dump)
string(JSON day GET "${dump}" record _day)
if(day LESS 2)
  message(FATAL_ERROR "the packaged program did not win the first day: the save is on day ${day}")
endif()
if(NOT EXISTS ${WORK}/data/currentinfo.dat)
  file(GLOB kept ${WORK}/data/*)
  message(FATAL_ERROR "the packaged program kept no save in its data folder: ${kept}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "${deb} built, unpacked, and played a day")
