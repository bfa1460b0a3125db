#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them one after another on a copy of each
# seed corpus (tests/fuzz/corpus/<target>), so the corpus in the repository never changes. The
# seconds given (default 60) are the whole run's, shared evenly among the targets. Exits
# non-zero when a target fails; its crashing input is kept in the work folder that it names.
#   tools/fuzz.sh [seconds]      FUZZ_BUILD_DIR overrides the build folder (build-fuzz),
#                                FUZZ_TARGETS the targets run ("save scene ...").
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"
targets=(${FUZZ_TARGETS:-save cloud datetime backend scene content language script options})
each=$(( seconds / ${#targets[@]} ))
(( each >= 1 )) || each=1

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCASTLE_FUZZ=ON -DCASTLE_TESTS=OFF -DCASTLE_BENCH=OFF -DCASTLE_WERROR=ON >/dev/null
cmake --build "$build" --target "${targets[@]/%/_fuzz}"

status=0
for target in "${targets[@]}"; do
  binary="$(cd "$build" && pwd)/tests/fuzz/${target}_fuzz"
  work="$(mktemp -d "${TMPDIR:-/tmp}/${target}_fuzz.XXXXXX")"
  cp -r "tests/fuzz/corpus/$target" "$work/corpus"
  echo "fuzzing ${target}_fuzz for ${each} s in $work"
  if (cd "$work" && "$binary" -max_total_time="$each" \
      -print_final_stats=1 -artifact_prefix="$work/" corpus); then
    rm -rf "$work"
  else
    echo "${target}_fuzz found a failure; inputs kept in $work" >&2
    status=1
  fi
done
exit "$status"
