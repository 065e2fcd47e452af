#!/usr/bin/env bash
# Configures and builds into ./build (tests and benchmarks included).
# BUILD_DIR chooses another build folder; ccache is used when it is installed.
# JXC_VARIANT=sanitize builds, by default into ./build-asan, only what the
# tests need, with AddressSanitizer and UndefinedBehaviorSanitizer.
# JXC_DEBUG_INFO=0 leaves debug information out of the release build (CI has
# no debugger, and it makes compiling and linking slower). JXC_TEST_EACH_CASE=0
# runs each test program once for all its cases rather than once a case.
# JXC_TARGET builds that one target and what it needs (jxc: the program alone).
# JXC_WERROR=1 makes a compiler warning in our libraries and tests an error.
set -euo pipefail
cd "$(dirname "$0")/.."
variant="${JXC_VARIANT:-release}"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "$variant" in
  release)
    dir="${BUILD_DIR:-build}"
    flags="-O2 -g -DNDEBUG"
    [ "${JXC_DEBUG_INFO:-1}" = 0 ] && flags="-O2 -DNDEBUG"
    options+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags")
    each=ON
    [ "${JXC_TEST_EACH_CASE:-1}" = 0 ] && each=OFF
    options+=("-DJXC_TEST_EACH_CASE=$each") ;;
  sanitize)
    dir="${BUILD_DIR:-build-asan}"
    options+=(-DJXC_SANITIZE=ON -DJXC_BUILD_BENCH=OFF -DJXC_BUILD_PROGRAM=OFF -DJXC_TEST_EACH_CASE=OFF) ;;
  *) echo "unknown JXC_VARIANT: $variant" >&2; exit 2 ;;
esac
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
options+=("-DJXC_WERROR=${JXC_WERROR:-0}")
cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
target=()
[ -n "${JXC_TARGET:-}" ] && target=(--target "$JXC_TARGET")
cmake --build "$dir" --parallel "${JXC_JOBS:-$(nproc)}" "${target[@]}"
