#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with widgets
# offscreen: once in the normal build (./build) and once more built with
# AddressSanitizer and UndefinedBehaviorSanitizer (./build-asan), where a use
# after free, a bad access or undefined behaviour fails the test.
# JXC_SANITIZE_TESTS=0 leaves the second run out. Each build folder is kept,
# so a later run rebuilds only what changed. The wall time of each phase and
# the processor time its processes used are printed at the end. Builds and tests use as many processes as the cores this
# process may run on (nproc follows taskset), or JXC_JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="${JXC_JOBS:-$(nproc)}"
export JXC_JOBS="$jobs"

timings=()
times_file="$(mktemp)"
cpu=0
children_cpu() { # sets cpu to the user and system seconds of the finished child processes so far
  times > "$times_file" # here, not in a subshell: that would count only its own children
  cpu=$(tail -n 1 "$times_file" | awk '{ t = 0; for (i = 1; i <= NF; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } print int(t) }')
}
phase() { # phase <name> <command...>: runs the command and keeps its wall and processor time
  local name="$1" start=$SECONDS before status=0
  shift
  children_cpu
  before=$cpu
  "$@" || status=$?
  children_cpu
  timings+=("$(printf '%-16s %5d s wall %6d s cpu' "$name" $((SECONDS - start)) $((cpu - before)))")
  return $status
}
report() {
  rm -f "$times_file"
  [ ${#timings[@]} -gt 0 ] || return 0
  echo "Time per phase ($jobs processes):"
  printf '  %s\n' "${timings[@]}"
}
trap report EXIT

phase "build" bash tools/build.sh
# A test program's time-out only catches a hang: a busy machine (every core
# taken thrice over) runs the slowest program in about a quarter of it.
phase "tests" bash -c 'cd build && ctest --output-on-failure --parallel "$0" --timeout 900' "$jobs"

[ "${JXC_SANITIZE_TESTS:-1}" = 1 ] || exit 0

phase "sanitizer build" env JXC_VARIANT=sanitize bash tools/build.sh
# Leaks are not looked for: Qt and fontconfig keep memory until exit.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
phase "sanitizer tests" bash -c 'cd build-asan && ctest --output-on-failure --parallel "$0" --timeout 3600' "$jobs"
