# The game as a web page (emcmake): the libraries come static from CASTLE_WEB_PREFIX, which
# tools/web.sh fills from Debian's sources, since emscripten's own ports download theirs.
# The page needs no tests, benchmarks or fuzz targets, and reaches neither libcurl nor fontconfig.

set(CASTLE_WEB ON)
set(CASTLE_WEB_PREFIX "" CACHE PATH "Where tools/web.sh installed the libraries built for the web")
if(NOT CASTLE_WEB_PREFIX OR NOT EXISTS "${CASTLE_WEB_PREFIX}/lib/cmake")
  message(FATAL_ERROR "The web build takes its libraries from CASTLE_WEB_PREFIX: run tools/web.sh")
endif()
set(CASTLE_TESTS OFF CACHE BOOL "" FORCE)
set(CASTLE_BENCH OFF CACHE BOOL "" FORCE)
set(CASTLE_FUZZ OFF CACHE BOOL "" FORCE)
# A page has no dlopen (emscripten's aborts it): SDL_ttf, SDL_image and SDL_mixer are linked, and
# libcurl and fontconfig are not there at all (the browser's fetch and a table of the faces the
# page carries stand in for them).
set(CASTLE_LINKED_LIBRARIES ON CACHE BOOL "" FORCE)
set(CASTLE_ABSENT_LIBRARIES CURL FONTCONFIG)

# Emscripten's toolchain looks for packages in its own folder only, where an SDL2 package of its
# ports waits that would download SDL when used: the libraries are taken from the prefix alone.
list(APPEND CMAKE_FIND_ROOT_PATH "${CASTLE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${CASTLE_WEB_PREFIX}")
find_package(SDL2 REQUIRED CONFIG PATHS "${CASTLE_WEB_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2_ttf REQUIRED)
# SDL2_image reads and writes PNG with its own stb code, yet its package file asks for libpng
# whenever PNG is on: a stand-in answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)

# The static builds name their targets *-static; the engine links the usual names.
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# nlohmann-json is header-only: tools/web.sh links Debian's headers into the prefix, so that the
# host's /usr/include never comes before emscripten's own C library.
if(NOT EXISTS "${CASTLE_WEB_PREFIX}/include/nlohmann/json.hpp")
  message(FATAL_ERROR "No nlohmann/json.hpp in ${CASTLE_WEB_PREFIX}/include: run tools/web.sh")
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CASTLE_WEB_PREFIX}/include")


# The game throws; emscripten turns exceptions off unless asked, at compile and at link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A coroutine that hands over to another (symmetric transfer) is a tail call; browsers have had
# wasm tail calls since 2023. Its compiler warns that the std::experimental coroutine names
# engine/platform/Coroutine.h maps will go, which is known.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

# Makes `target` a page: target.html with its .js, .wasm and .data (the content folder, read by the
# same content reader as the desktop's built-in files).
function(castle_web_page target)
  get_property(content_files GLOBAL PROPERTY CASTLE_CONTENT_FILES)
  set(content_deps "")
  foreach(rel IN LISTS content_files)
    list(APPEND content_deps "${PROJECT_SOURCE_DIR}/content/${rel}")
  endforeach()
  # The faces the page carries (engine/render/FontFilesPage.cpp), cut to the characters of the
  # texts: made here, never kept in the repository.
  set(fonts "${CMAKE_BINARY_DIR}/fonts")
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp
       ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
       ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(OUTPUT "${fonts}/DejaVuSans.ttf"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/web_fonts.py" "${fonts}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/web_fonts.py" ${content_deps} ${text_sources}
    COMMENT "Cutting the page's faces to the characters of its texts" VERBATIM)
  add_custom_target(${target}-fonts DEPENDS "${fonts}/DejaVuSans.ttf")
  add_dependencies(${target} ${target}-fonts)
  list(APPEND content_deps "${fonts}/DejaVuSans.ttf")
  set(funcs "${CMAKE_BINARY_DIR}/web-library-functions.json")
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  # The page lands at the top of the build folder, where tools/web.sh serves it.
  set(web "${PROJECT_SOURCE_DIR}/app/web")
  list(APPEND content_deps "${web}/shell.html" "${web}/page.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS "${content_deps}"
                                             RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  target_link_options(${target} PRIVATE
    -lidbfs.js
    -sFETCH=1
    -sALLOW_MEMORY_GROWTH=1
    -sMIN_WEBGL_VERSION=2
    # The HTML minifier of emscripten 3.1.6 crashes on a shell file.
    -sMINIFY_HTML=0
    # SDL 2.26 calls these from JavaScript when it opens audio; without them opening throws.
    # Their names start with '$', which the list keeps out of the shell's and Ninja's way.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
    # The page's own HTML and script (engine/platform/Page.h is the game's side).
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/page.js"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${fonts}@/fonts"
    "SHELL:--exclude-file *.md"
    "SHELL:--exclude-file *CMakeLists.txt")
endfunction()
