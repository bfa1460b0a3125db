#!/usr/bin/env bash
# Builds the game as a web page into build-web/ (the page, its script, its wasm and its data) on
# Debian 12, offline from Debian's own sources once the packages are in:
#   tools/web.sh          installs what is missing, builds the libraries once, builds the page
#   tools/web.sh serve    serves build-web/ on 127.0.0.1 (PORT, default 8080) and prints the address
#   tools/web.sh test     plays the page built in headless Chromium (tools/web_test.py)
# Emscripten's own ports download their sources at build time, so SDL2, FreeType, SDL2_ttf,
# SDL2_image, SDL2_mixer and Box2D are built here from `apt-get source`, static, into a cache folder
# outside the clone (${XDG_CACHE_HOME:-~/.cache}/castle-defence-web/<versions>) that later runs reuse.
# Environment: BUILD_DIR (default build-web), BUILD_TYPE (default Release), JOBS (default nproc),
# PORT (default 8080), CASTLE_WEB_CACHE (the cache folder).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BUILD_DIR:-build-web}"
jobs="${JOBS:-$(nproc)}"
step() { printf '\n==> %s\n' "$*"; }
seconds() { date +%s; }

if [ "${1:-}" = "serve" ]; then
  port="${PORT:-8080}"
  if [ ! -f "$build/castle-defence.html" ]; then
    echo "No page in $build/: run tools/web.sh first." >&2
    exit 1
  fi
  echo "Serving $build/ at http://127.0.0.1:$port/castle-defence.html (Ctrl+C stops it)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$build" "$port"
fi
if [ "${1:-}" = "test" ]; then
  # Debian's python3, which has python3-websocket (another python3 first on PATH may not).
  exec /usr/bin/python3 tools/web_test.py --build "$build"
fi
if [ $# -gt 0 ]; then
  echo "usage: tools/web.sh [serve|test]" >&2
  exit 2
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Installing packages needs root: run as root or install sudo." >&2; exit 1; }
  sudo="sudo"
fi
apt_get() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -q "$@"; }

# chromium and python3-websocket are for the browser test; fonttools cuts the page's faces from
# the Noto CJK and DejaVu fonts.
packages=(emscripten cmake ninja-build dpkg-dev nlohmann-json3-dev python3 chromium python3-websocket
  fonttools fonts-noto-cjk fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  step "Installing ${missing[*]}"
  apt_get update
  apt_get install -y "${missing[@]}"
fi

# The library sources come from the same archive and suites the machine installs from. A fresh
# machine lists only binary packages, so a deb-src twin of every enabled entry is added.
sources_known() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; }
if ! sources_known; then
  step "Adding deb-src entries for the archive this machine uses"
  entries=$(
    {
      for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        # One-line format: "deb [options] URI suite components...".
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
      done
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # deb822 format: stanzas of "Field: value" separated by blank lines.
        awk '
          function flush() {
            # A stanza that lists deb-src already has its sources.
            if (types ~ /(^| )deb( |$)/ && types !~ /deb-src/ && enabled != "no" && uris != "" && suites != "") {
              n = split(uris, u, " "); m = split(suites, s, " ")
              opt = signed != "" ? "[signed-by=" signed "] " : ""
              for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print "deb-src " opt u[i] " " s[j] " " comps
            }
            types = uris = suites = comps = signed = enabled = ""
          }
          /^[[:space:]]*#/ { next }
          /^[[:space:]]*$/ { flush(); next }
          {
            key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
            if (key == "types") types = $0
            else if (key == "uris") uris = $0
            else if (key == "suites") suites = $0
            else if (key == "components") comps = $0
            else if (key == "signed-by") signed = $0
            else if (key == "enabled") enabled = tolower($0)
          }
          END { flush() }' "$f"
      done
    } | sort -u
  )
  if [ -z "$entries" ]; then
    echo "No Debian archive found in /etc/apt/sources.list or /etc/apt/sources.list.d/." >&2
    exit 1
  fi
  printf '%s\n' "$entries"
  printf '# Added by castle-defence tools/web.sh: sources of the libraries the web page is built from.\n%s\n' \
    "$entries" | $sudo tee /etc/apt/sources.list.d/castle-defence-web-src.list >/dev/null
  step "Updating the package lists"
  apt_get update
  sources_known || { echo "apt still knows no sources for libsdl2: check the deb-src entries above." >&2; exit 1; }
fi

# The cache folder is named after what goes into the libraries, so a Debian update of one of
# them or of emscripten builds a new set beside the old one.
libs=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer box2d)
recipe=1  # raise when the flags below change
declare -A version
key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
for lib in "${libs[@]}"; do
  dsc=$(apt-get source --print-uris -q "$lib" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }')
  [ -n "$dsc" ] || { echo "apt-get source knows no $lib." >&2; exit 1; }
  version[$lib]=${dsc#"${lib}_"}
  version[$lib]=${version[$lib]%.dsc}
  key+="_${lib}-${version[$lib]}"
done
key="$(echo "$key" | tr ':~' '__')_r$recipe"
cache="${CASTLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/castle-defence-web}/$key"
prefix="$cache/prefix"
mkdir -p "$cache/src" "$cache/build" "$prefix"

# Emscripten's optimiser runs under Debian's node, which finds acorn only there; without it every
# optimised link fails, and CMake's checks then report headers as missing.
export NODE_PATH=/usr/share/nodejs

common=(-G Ninja -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -Wno-dev)
flags_libsdl2=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
flags_freetype=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
  -DFT_DISABLE_BROTLI=ON)
flags_libsdl2_ttf=(-DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2")
flags_libsdl2_image=(-DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SAMPLES=OFF
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF)
flags_libsdl2_mixer=(-DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF)
flags_box2d=(-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF)

total_start=$(seconds)
for lib in "${libs[@]}"; do
  stamp="$prefix/.built-$lib"
  if [ -f "$stamp" ]; then
    echo "$lib ${version[$lib]}: built before, in $cache"
    continue
  fi
  start=$(seconds)
  upstream=${version[$lib]#*:}
  upstream=${upstream%-*}
  src="$cache/src/$lib-$upstream"
  if [ ! -d "$src" ]; then
    step "Fetching the source of $lib ${version[$lib]}"
    (cd "$cache/src" && apt-get source -q "$lib=${version[$lib]}")
    [ -d "$src" ] || { echo "apt-get source did not unpack $src." >&2; exit 1; }
  fi
  step "Building $lib ${version[$lib]} for the web (static)"
  var="flags_${lib//-/_}[@]"
  rm -rf "$cache/build/$lib"
  emcmake cmake -S "$src" -B "$cache/build/$lib" "${common[@]}" "${!var}" >"$cache/build/$lib.log" 2>&1 ||
    { tail -n 40 "$cache/build/$lib.log"; echo "Configuring $lib failed: $cache/build/$lib.log" >&2; exit 1; }
  cmake --build "$cache/build/$lib" --parallel "$jobs" >>"$cache/build/$lib.log" 2>&1 &&
    cmake --install "$cache/build/$lib" >>"$cache/build/$lib.log" 2>&1 ||
    { tail -n 40 "$cache/build/$lib.log"; echo "Building $lib failed: $cache/build/$lib.log" >&2; exit 1; }
  touch "$stamp"
  # Only the installed library is kept: the sources and the build would take 20 times its room.
  rm -rf "$src" "$cache/build/$lib" "$cache/src/${lib}_"*
  echo "$lib built in $(($(seconds) - start)) s"
done
# nlohmann-json is header-only: Debian's headers serve, linked into the prefix so that the build
# never puts the host's /usr/include on its include path.
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
echo "Libraries ready in $(($(seconds) - total_start)) s: $prefix"

step "Configuring the game for the web in $build/"
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
  -DCASTLE_WEB_PREFIX="$prefix" -DCASTLE_TESTS=OFF -DCASTLE_BENCH=OFF -DCASTLE_FUZZ=OFF \
  -DCASTLE_WERROR="${CASTLE_WERROR:-OFF}"
step "Building the game for the web"
start=$(seconds)
cmake --build "$build" --parallel "$jobs"
echo "Game built in $(($(seconds) - start)) s"
ls -l "$build"/castle-defence.{html,js,wasm,data} 2>/dev/null || true
echo "Done: tools/web.sh serve shows it at http://127.0.0.1:${PORT:-8080}/castle-defence.html"
