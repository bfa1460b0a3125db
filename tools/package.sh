#!/usr/bin/env bash
# Builds the Debian package castle-defence_VERSION_amd64.deb in the repository folder: the
# stripped program, its menu entry, its icon and its manual page. Installs what the build needs
# (the game's packages, dpkg-dev and file) like tools/play.sh, builds the game alone in build-package/
# (the build type the tests run, no tests or benchmarks) and runs cpack. Install it with
#   sudo apt install ./castle-defence_VERSION_amd64.deb
# Environment: PACKAGE_BUILD_DIR (default build-package).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/common.sh
source tools/common.sh

castle_install "the packages the game and its Debian package are built with" \
  "${CASTLE_PLAY_PACKAGES[@]}" "${CASTLE_PACKAGE_PACKAGES[@]}"
build="${PACKAGE_BUILD_DIR:-build-package}"
castle_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASTLE_TESTS=OFF -DCASTLE_BENCH=OFF
castle_build "$build" castle-defence castle-defence-manpage
castle_step "Making the package (stripping the program and compressing it, about a minute)"
cpack -G DEB -B "$build/package" --config "$build/CPackConfig.cmake" >"$build/cpack.log" 2>&1 || {
  cat "$build/cpack.log" >&2
  castle_fail "cpack could not make the package (its messages are above)." \
    "It needs dpkg-shlibdeps (dpkg-dev) and file: run ${0#./} again to install them."
}
deb=$(ls "$build"/package/castle-defence_*_amd64.deb)
mv "$deb" .
castle_step "Made ${deb##*/}; install it with: sudo apt install ./${deb##*/}"
