#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest, with no window and no sound device.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" "$@"
