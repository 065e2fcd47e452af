#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with widgets
# offscreen in the normal build (./build). With JXC_SANITIZE_TESTS=1 it runs
# them once more built with AddressSanitizer and UndefinedBehaviorSanitizer
# (./build-asan), where a use after free, a bad access or undefined behaviour
# fails the test. Each build folder is kept, so a later run rebuilds only what
# changed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

bash tools/build.sh
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 300)

[ "${JXC_SANITIZE_TESTS:-0}" = 1 ] || exit 0

JXC_VARIANT=sanitize bash tools/build.sh
# Leaks are not looked for: Qt and fontconfig keep memory until exit.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure --parallel "$jobs" --timeout 600)
