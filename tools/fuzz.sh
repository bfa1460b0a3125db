#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for N seconds (default 60) on a copy of
# its seed corpus, so the corpus in the repository never changes. Exits non-zero when a target
# crashes; the crashing input is kept in the work folder that it names.
#   tools/fuzz.sh [seconds]      FUZZ_BUILD_DIR overrides the build folder (build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCASTLE_FUZZ=ON -DCASTLE_TESTS=OFF -DCASTLE_BENCH=OFF -DCASTLE_WERROR=ON >/dev/null

status=0
for target in save; do
  cmake --build "$build" --target "${target}_fuzz"
  binary="$(cd "$build" && pwd)/tests/fuzz/${target}_fuzz"
  work="$(mktemp -d "${TMPDIR:-/tmp}/${target}_fuzz.XXXXXX")"
  cp -r "tests/fuzz/corpus/$target" "$work/corpus"
  echo "fuzzing ${target}_fuzz for ${seconds} s in $work"
  if (cd "$work" && "$binary" -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$work/" corpus); then
    rm -rf "$work"
  else
    echo "${target}_fuzz found a failure; inputs kept in $work" >&2
    status=1
  fi
done
exit "$status"
