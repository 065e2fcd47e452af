#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with widgets
# offscreen: once in the normal build (./build) and once more built with
# AddressSanitizer and UndefinedBehaviorSanitizer (./build-asan), where a use
# after free, a bad access or undefined behaviour fails the test.
# JXC_SANITIZE_TESTS=0 leaves the second run out. Each build folder is kept,
# so a later run rebuilds only what changed. The wall time of each phase is
# printed at the end. Builds and tests use as many processes as the cores this
# process may run on (nproc follows taskset), or JXC_JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="${JXC_JOBS:-$(nproc)}"
export JXC_JOBS="$jobs"

timings=()
phase() { # phase <name> <command...>: runs the command and keeps its wall time
  local name="$1" start=$SECONDS status=0
  shift
  "$@" || status=$?
  timings+=("$(printf '%-16s %4d s' "$name" $((SECONDS - start)))")
  return $status
}
report() {
  [ ${#timings[@]} -gt 0 ] || return 0
  echo "Wall time per phase ($jobs processes):"
  printf '  %s\n' "${timings[@]}"
}
trap report EXIT

phase "build" bash tools/build.sh
phase "tests" bash -c 'cd build && ctest --output-on-failure --parallel "$0" --timeout 300' "$jobs"

[ "${JXC_SANITIZE_TESTS:-1}" = 1 ] || exit 0

phase "sanitizer build" env JXC_VARIANT=sanitize bash tools/build.sh
# Leaks are not looked for: Qt and fontconfig keep memory until exit.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
phase "sanitizer tests" bash -c 'cd build-asan && ctest --output-on-failure --parallel "$0" --timeout 600' "$jobs"
