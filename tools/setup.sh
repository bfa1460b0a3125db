#!/usr/bin/env bash
# Installs what the game, its tests and benchmarks need on Debian 12 (only what is missing), then
# configures and builds everything. tools/play.sh installs and builds the game alone.
# Environment: BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo),
# CASTLE_SANITIZE=ON for an AddressSanitizer + UndefinedBehaviorSanitizer build,
# CASTLE_WERROR=ON to fail on warnings, CASTLE_BENCH=OFF to leave the benchmarks out, CXX to pick
# the compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/common.sh
source tools/common.sh

castle_install "the packages the game, its tests and benchmarks are built with" \
  "${CASTLE_PLAY_PACKAGES[@]}" "${CASTLE_TEST_PACKAGES[@]}"
build="${BUILD_DIR:-build}"
# The tests and benchmarks are named on every run: tools/play.sh may have made this folder
# without them.
castle_configure "$build" \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCASTLE_SANITIZE="${CASTLE_SANITIZE:-OFF}" \
  -DCASTLE_WERROR="${CASTLE_WERROR:-OFF}" \
  -DCASTLE_TESTS=ON -DCASTLE_BENCH="${CASTLE_BENCH:-ON}"
castle_build "$build"
