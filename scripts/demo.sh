#!/usr/bin/env bash
# Starts tessel-sim with a logger that has been acquiring for a while (its clock runs 600 times
# faster), then collects its memory with `dativa` into a chart file and exports it as text.
set -euo pipefail
build=${1:-build}
dir=$(mktemp -d /tmp/dativa-demo.XXXXXX)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT

"$build/bin/tessel-sim" --state "$dir/logger.json" --link "$dir/tessel" --speedup 600 >"$dir/sim.out" &
sim=$!
for _ in $(seq 50); do [ -e "$dir/tessel" ] && break; sleep 0.1; done
export COMLINKA_COM1="$dir/tessel" DATIVA_II_INI="$dir/DATIVA_II.INI"
echo "tessel-sim em $(head -1 "$dir/sim.out"), ligado a COM1"
sleep 3   # a few minutes of acquisitions in the logger's accelerated time

echo; echo "== dativa --trace info"
"$build/bin/dativa" --port COM1 --trace info
echo; echo "== dativa collect -o $dir/coleta.dtv"
"$build/bin/dativa" --port COM1 collect -o "$dir/coleta.dtv"
echo; echo "== dativa export $dir/coleta.dtv -o $dir/coleta.txt"
"$build/bin/dativa" export "$dir/coleta.dtv" -o "$dir/coleta.txt"
iconv -f WINDOWS-1252 -t UTF-8 "$dir/coleta.txt" | head -40
echo; echo "Arquivos em $dir"
