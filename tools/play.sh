#!/usr/bin/env bash
# Sets up, builds and starts the game; arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
exec "${BUILD_DIR:-build}/app/castle-defence" "$@"
