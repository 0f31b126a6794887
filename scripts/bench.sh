#!/usr/bin/env bash
# Runs every benchmark of a build folder.
set -euo pipefail
build=${1:-build}
for b in "$build"/bin/*_bench; do
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true
done
