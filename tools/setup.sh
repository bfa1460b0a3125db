#!/usr/bin/env bash
# Installs what the game needs on Debian 12 (only what is missing), then configures and builds.
# Environment: BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo),
# CASTLE_SANITIZE=ON for an AddressSanitizer + UndefinedBehaviorSanitizer build,
# CASTLE_WERROR=ON to fail on warnings, CXX to pick the compiler.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsdl2-image-dev libbox2d-dev nlohmann-json3-dev fonts-noto-cjk fonts-dejavu-core fontconfig
  libfontconfig-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev libcurl4-openssl-dev
  libcpp-httplib-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCASTLE_SANITIZE="${CASTLE_SANITIZE:-OFF}" \
  -DCASTLE_WERROR="${CASTLE_WERROR:-OFF}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
