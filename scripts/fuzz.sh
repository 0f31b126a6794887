#!/usr/bin/env bash
# Runs each fuzz target of a build folder for a bounded time; fails on the first finding.
set -euo pipefail
build=$1
segundos=$2
shift 2
for alvo in "$@"; do
    corpus="$build/corpus/$alvo"
    mkdir -p "$corpus"
    echo "== $alvo ($segundos s)"
    if ! "$build/bin/$alvo" -max_total_time="$segundos" -print_final_stats=1 \
            -artifact_prefix="$build/" "$corpus" >"$build/$alvo.log" 2>&1; then
        tail -60 "$build/$alvo.log"
        echo "$alvo: finding saved under $build/"
        exit 1
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/$alvo.log" || true
done
