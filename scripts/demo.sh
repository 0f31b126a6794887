#!/usr/bin/env bash
# Starts tessel-sim with a logger that has been acquiring for hours up to now, maps COM1 to it
# in a settings file of the demo's own, shows a collection with `dativa`, then opens Dativa_II
# on that port.
#   scripts/demo.sh [BUILD] [MODELO]    MODELO: counter (a temperature every minute, the
#                                       default) or aquaval (a water flow every 15 minutes)
set -euo pipefail
build=${1:-build}
modelo=${2:-counter}
case $modelo in
    counter) horas=12 ;;  # 720 readings
    aquaval) horas=72 ;;  # 288 readings
    *) echo "MODELO: counter ou aquaval, não '$modelo'" >&2; exit 2 ;;
esac
dir=$(mktemp -d /tmp/dativa-demo.XXXXXX)
sim=""
trap '[ -n "$sim" ] && { kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true; }' EXIT

inicia_sim() {
    "$build/bin/tessel-sim" --state "$dir/logger.json" --link "$dir/tessel" --model "$modelo" \
        >"$dir/sim.out" &
    sim=$!
    for _ in $(seq 50); do [ -e "$dir/tessel" ] && break; sleep 0.1; done
}
# The model's logger as a new state file makes it, then started that many hours ago: its clock
# and the computer's agree, and at start it takes the readings due since then into a memory
# started afresh.
inicia_sim
kill "$sim"; wait "$sim" || true
relogio=$(grep -m1 '"clock":' "$dir/logger.json" | tr -dc 0-9)
inicio=$((relogio - horas * 3600))
sed -i -E -e "s/(\"(start_date|next_sample)\": )[0-9]+/\1$inicio/" \
    -e 's/("(last_sample)": )[0-9-]+/\1-1/' -e 's/("(taken|since_mark|write_position)": )[0-9]+/\10/' \
    "$dir/logger.json"
inicia_sim

export DATIVA_II_INI="$dir/DATIVA_II.INI"
printf '[COMUNICACAO]\r\nPORTA=1\r\nDEBUG=FALSE\r\n[PORTAS]\r\nCOM1=%s\r\n' "$dir/tessel" >"$DATIVA_II_INI"
echo "tessel-sim em $(head -1 "$dir/sim.out"), ligado a COM1 em $DATIVA_II_INI"

echo; echo "== dativa --trace info"
"$build/bin/dativa" --trace info
echo; echo "== dativa collect -o $dir/coleta.dtv"
"$build/bin/dativa" collect -o "$dir/coleta.dtv"
echo; echo "== dativa export $dir/coleta.dtv -o $dir/coleta.txt"
"$build/bin/dativa" export "$dir/coleta.dtv" -o "$dir/coleta.txt"
# head stops reading early: that is no failure of the demo.
iconv -f WINDOWS-1252 -t UTF-8 "$dir/coleta.txt" | head -25 || true
echo; echo "== dativa export --csv $dir/coleta.dtv -o $dir/coleta.csv"
"$build/bin/dativa" export --csv "$dir/coleta.dtv" -o "$dir/coleta.csv"
head -5 "$dir/coleta.csv"

if [ -x "$build/bin/Dativa_II" ]; then
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo; echo "== Dativa_II (COM1 = o simulador; feche a janela para terminar)"
        programa=$(realpath "$build/bin/Dativa_II")
        (cd "$dir" && "$programa")
    else
        echo; echo "Sem tela gráfica (DISPLAY): o Dativa_II não foi aberto."
        echo "Numa sessão gráfica, 'make demo' abre o programa ligado ao simulador."
    fi
fi
echo; echo "Arquivos em $dir"
