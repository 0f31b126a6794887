#!/usr/bin/env bash
# Runs every benchmark of a build folder. Benchmarks named "...ContraBase", and the start-up
# pairs, time the program and its bare baseline in turns: "programa" and "base" are their
# medians (ms, µs for the pointer, MiB for memory) and "razao" is program/baseline. The pairs
# are gathered in a table at the end.
set -euo pipefail
build=${1:-build}
saida=$(mktemp)
trap 'rm -f "$saida"' EXIT
for b in "$build"/bin/*_bench; do
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true | tee -a "$saida"
done
echo
echo "== program against its bare baseline (medians of interleaved pairs; razao = program/base)"
grep -E 'ContraBase|InicioAtePrimeiroQuadro|DativaVersao' "$saida" |
    awk '{ printf "%-46s base %10s  programa %10s  razao %s\n", $1, $(NF-2), $(NF-1), $NF }'
