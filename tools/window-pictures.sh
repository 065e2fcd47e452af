#!/usr/bin/env bash
# Saves a picture of every window (offscreen, as the on-screen check opens
# them) into a folder, default ./window-pictures, on the usual 1024×768
# screen or, given 800x600, on the smallest one:
#     bash tools/window-pictures.sh [folder] [800x600]
# Builds the picture program first (into ./build, or BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
out="$(realpath -m "${1:-window-pictures}")"
[ -f "$dir/build.ninja" ] || bash tools/build.sh
cmake --build "$dir" --target window_pictures --parallel "${JXC_JOBS:-$(nproc)}"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$dir/tests/app/window_pictures" "$out" ${2:+"$2"}
