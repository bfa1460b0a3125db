# Shared by tools/play.sh, tools/setup.sh and tools/package.sh (sourced, not run): the Debian
# packages, and installing, configuring and building with a line per step, a rough time left,
# and a hint when something fails.

# What the game itself is built and played with.
CASTLE_PLAY_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev
  libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev nlohmann-json3-dev fonts-noto-cjk
  fonts-dejavu-core fontconfig libfontconfig-dev libcurl4-openssl-dev)
# What the tests, the benchmarks and the fuzzer add: GoogleTest, Google Benchmark, clang with
# libFuzzer, a local HTTP server for the backend's tests, and what the install and package tests
# work with (cpack's Debian generator needs dpkg-dev's dpkg-shlibdeps and file; the menu entry's
# validator is desktop-file-utils'), and Xvfb, a bare display the full-screen test starts for its
# real window.
CASTLE_PACKAGE_PACKAGES=(dpkg-dev file)
CASTLE_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  libcpp-httplib-dev "${CASTLE_PACKAGE_PACKAGES[@]}" desktop-file-utils xvfb)

castle_step() {
  printf '\n== %s\n' "$*"
}

# castle_fail WHAT HINT...: says what went wrong and what to do, then stops.
castle_fail() {
  local what=$1
  shift
  printf '\n%s: %s\n' "${0##*/}" "$what" >&2
  local hint
  for hint in "$@"; do
    printf '  %s\n' "$hint" >&2
  done
  exit 1
}

castle_minutes() {
  local s=$1
  if ((s < 60)); then
    printf '%d s' "$s"
  else
    printf '%d min %02d s' $((s / 60)) $((s % 60))
  fi
}

# Condenses apt-get's output to one line per package and step, counted against the total.
castle_apt_progress() {
  awk '
    / newly installed, / { total = $1 + $3; print "  " $0; fflush(); next }
    /^Need to get / { print "  " $0; fflush(); next }
    /^(E|W): Failed to fetch / {
      if (++failed <= 3) print "  " $0
      else if (failed == 4) print "  (more downloads failed the same way)"
      fflush(); next
    }
    /^Get:[0-9]+ / {
      printf "  [%d/%d downloaded] %s %s %s\n", ++got, total, $5, $7, $8 $9; fflush(); next
    }
    /^Unpacking / { printf "  [%d/%d unpacked] %s\n", ++unpacked, total, $2; fflush(); next }
    /^Setting up / { printf "  [%d/%d set up] %s\n", ++set, total, $3; fflush(); next }
    /^  |^(The following|Suggested packages|Recommended packages)/ { next }
    /^(Selecting previously|Preparing to unpack|\(Reading database|Processing triggers)/ { next }
    /^(Reading package lists|Building dependency tree|Reading state information)/ { next }
    /^(debconf: |Extracting templates|Preconfiguring|Fetched )/ { next }
    { print "  " $0; fflush() }'
}

# The hint for a failed apt-get, from what it printed.
castle_apt_hint() {
  local log=$1 missing=$2
  if grep -qE "sudoers|sudo: a password is required|sudo: .*authentication" "$log"; then
    castle_fail "sudo did not let this user install packages." \
      "Ask someone who may (root, or a user in the sudo group) to run:" \
      "  apt-get install $missing" "then run ${0#./} again."
  elif grep -qE "Temporary failure resolving|Could not resolve|Failed to fetch|Unable to connect" "$log" ||
    grep -qE "Network is unreachable|Connection timed out|No route to host" "$log"; then
    castle_fail "apt-get could not download the packages: this machine seems to have no network." \
      "Check the connection (and a proxy, if one is needed) and that the mirror in" \
      "/etc/apt/sources.list or /etc/apt/sources.list.d/ is reachable, then run ${0#./} again."
  elif grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock" "$log"; then
    castle_fail "another program (an update, or a software centre) is installing packages." \
      "Wait until it has finished, then run ${0#./} again."
  elif grep -qE "Unable to locate package|has no installation candidate" "$log"; then
    castle_fail "apt-get does not know some of the packages." \
      "This needs Debian 12 (bookworm) with its main archive in /etc/apt/sources.list*;" \
      "run ${0#./} again once it is there."
  else
    castle_fail "apt-get failed (its messages are above)." \
      "Fix what they say, or install the packages by hand: apt-get install $missing"
  fi
}

# castle_install WHAT PACKAGE...: installs those of the packages that are missing.
castle_install() {
  local what=$1
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]} == 0)); then
    castle_step "All $what are installed"
    return
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
      castle_fail "installing packages needs root, and sudo is not installed." \
        "Run this as root, or as root install sudo (apt-get install sudo) and add yourself to" \
        "the sudo group (adduser $(id -un) sudo, then log in again), or as root install only" \
        "what is missing: apt-get install ${missing[*]}"
    sudo=(sudo)
  fi
  castle_step "Installing with apt-get $what:" \
    "${#missing[@]} missing, with their own dependencies"
  printf '  %s\n' "${missing[*]}"
  local log
  log=$(mktemp)
  if ! "${sudo[@]}" apt-get update -q >"$log" 2>&1; then
    cat "$log" >&2
    castle_apt_hint "$log" "${missing[*]}"
  fi
  # apt-get update only warns when a mirror cannot be reached; say so before the install fails.
  grep -E "^(W|E): " "$log" | head -n 5 >&2 || true
  local count megabytes
  read -r count megabytes < <(
    "${sudo[@]}" apt-get install --print-uris -qq "${missing[@]}" 2>/dev/null |
      awk '{ n++; s += $3 } END { printf "%d %d\n", n, s / 1e6 }') || true
  if ((${count:-0} > 0)); then
    printf '  %d packages to download, %d MB (about %s at 10 MB/s), then to unpack and set up\n' \
      "$count" "$megabytes" "$(castle_minutes $((megabytes / 10 + 1)))"
  fi
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" 2>&1 |
    tee -a "$log" | castle_apt_progress; then
    castle_apt_hint "$log" "${missing[*]}"
  fi
  rm -f "$log"
}

# castle_configure BUILD_DIR CMAKE_ARGUMENT...
castle_configure() {
  local build=$1
  shift
  castle_step "Configuring $build/ (CMake, a few seconds)"
  local log
  log=$(mktemp)
  if ! cmake -S . -B "$build" -G Ninja "$@" >"$log" 2>&1; then
    cat "$log" >&2
    castle_fail "CMake could not configure $build/ (its messages are above)." \
      "A missing package: run ${0#./} again (it installs what is missing)." \
      "A build folder left by an older version or another generator: remove $build/ and run again."
  fi
  rm -f "$log"
}

# castle_build BUILD_DIR [TARGET...]: builds with a line per step and the time left, estimated
# from the steps done so far.
castle_build() {
  local build=$1
  shift
  local jobs targets=()
  jobs=$(nproc)
  (($# == 0)) || targets=(--target "$@")
  castle_step "Building ${*:-everything} in $build/ on $jobs cores" \
    "(only what changed since the last build)"
  local start now done total left
  printf -v start '%(%s)T' -1
  if ! NINJA_STATUS='[%f/%t] ' cmake --build "$build" --parallel "$jobs" "${targets[@]}" 2>&1 |
    while IFS= read -r line; do
      if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*)$ ]]; then
        done=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
        printf -v now '%(%s)T' -1
        left=""
        if ((done >= 3 && now > start)); then
          left=", about $(castle_minutes $(((now - start) * (total - done) / done))) left"
        fi
        printf '  [%d/%d%s] %s\n' "$done" "$total" "$left" "${BASH_REMATCH[3]}"
      else
        printf '%s\n' "$line"
      fi
    done; then
    castle_fail "the build failed (the compiler's messages are above)." \
      "After an update of the clone, a missing package: run ${0#./} again." \
      "Otherwise remove $build/ and run again; if it still fails, report the messages above."
  fi
  printf -v now '%(%s)T' -1
  printf '  built in %s\n' "$(castle_minutes $((now - start)))"
}
