#!/usr/bin/env bash
# Builds the benchmarks (installing what is missing) and runs them all on an
# X server of their own, bare (no window manager, so start-up is the
# program's own; E2E_WM=icewm|openbox to choose one): prints one table
# (ours, floor, ratio, goal) and writes every figure to
# build/bench/bench-results.json.
#   scripts/bench.sh [--runs N] [--short] [--out FILE] [--only STEP,...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/packages.sh" build test bench
build="$top/build/bench"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DARABICKB_BENCHMARKS=ON >/dev/null
cmake --build "$build" >&2
E2E_WM=${E2E_WM:-none} exec "$top/tests/e2e/with-xserver.sh" "$top/bench/run.py" --build "$build" "$@"
