#!/usr/bin/env bash
# Installs what the game needs (only what is missing), builds the game alone and starts it;
# arguments go to the game (see --help). The tests and benchmarks are tools/test.sh's.
# Environment: BUILD_DIR (default build, shared with tools/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/common.sh
source tools/common.sh

windowless=0
for argument in "$@"; do
  case $argument in
    --headless | --version | --help) windowless=1 ;;
  esac
done
no_display=0
if ((!windowless)) && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  no_display=1
  echo "Note: no display here (DISPLAY and WAYLAND_DISPLAY are unset); the game is built, but it"
  echo "cannot open its window. Run tools/play.sh from a terminal of a desktop session."
fi

castle_install "the packages the game is built with" "${CASTLE_PLAY_PACKAGES[@]}"
build="${BUILD_DIR:-build}"
# A new build folder is configured for the game alone; one that tools/test.sh configured keeps
# its tests, and only the game's own files are built here.
if [ ! -f "$build/CMakeCache.txt" ]; then
  castle_configure "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DCASTLE_TESTS=OFF -DCASTLE_BENCH=OFF
  echo "  The first build of the game is about 6 CPU-minutes: 3 minutes on 2 cores."
fi
castle_build "$build" castle-defence

if ((no_display)); then
  castle_fail "no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are unset)." \
    "Run tools/play.sh in a terminal of a desktop session (on another machine: ssh -X)," \
    "or play without a window: tools/play.sh --headless --seconds 30 --dump state.json"
fi
((windowless)) || castle_step "Starting the game"
status=0
"$build/app/castle-defence" "$@" || status=$?
if ((status == 1 && !windowless)); then
  castle_fail "the game could not start (its message is above)." \
    "A window needs a desktop session; SDL_RENDER_DRIVER=software tools/play.sh draws" \
    "without the graphics card, and tools/play.sh --headless runs without a window."
fi
exit "$status"
