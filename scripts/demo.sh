#!/usr/bin/env bash
# Starts tessel-sim with a realistic logger and talks to it through the library.
set -euo pipefail
build=${1:-build}
dir=$(mktemp -d /tmp/dativa-demo.XXXXXX)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -rf "$dir"' EXIT

"$build/bin/tessel-sim" --state "$dir/logger.json" --link "$dir/tessel" --speedup 60 >"$dir/sim.out" &
sim=$!
for _ in $(seq 50); do [ -e "$dir/tessel" ] && break; sleep 0.1; done
echo "tessel-sim em $(head -1 "$dir/sim.out"), ligado a COM1"
echo
COMLINKA_COM1="$dir/tessel" "$build/bin/comlinka-demo" COM1
