#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests or benchmarks),
# and starts it. The program keeps its data in build/bin/data and creates it
# with the default data on first start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
JXC_TARGET=jxc bash tools/build.sh
exec ./build/bin/jxc "$@"
