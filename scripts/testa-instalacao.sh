#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks it as a user would find it: every file in
# its place, the desktop files valid, the program finding its libraries, help pages and language
# pack inside the prefix (not in the build tree), and the program starting without a display
# with a file given on its command line.
# Usage: scripts/testa-instalacao.sh BUILD
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD}" && pwd)
prefixo=$(mktemp -d)
trap 'rm -rf "$prefixo"' EXIT
falha() { echo "FALHA: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefixo" >/dev/null

for arquivo in bin/Dativa_II bin/dativa bin/tessel-sim \
    lib/dativa/libComlinka.so lib/dativa/libTEXTPACK_II.so lib/dativa/libFORMEVAL_II.so \
    share/dativa/help/index.html share/applications/dativa-ii.desktop \
    share/icons/hicolor/scalable/apps/dativa-ii.svg share/mime/packages/dativa-ii.xml \
    share/man/man1/Dativa_II.1 share/man/man1/dativa.1 share/man/man1/tessel-sim.1; do
    [ -f "$prefixo/$arquivo" ] || falha "$arquivo não foi instalado"
done
for programa in Dativa_II dativa tessel-sim; do
    [ -x "$prefixo/bin/$programa" ] || falha "bin/$programa não é executável"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefixo/share/applications/dativa-ii.desktop"
fi
if command -v xmllint >/dev/null; then
    xmllint --noout "$prefixo/share/mime/packages/dativa-ii.xml" \
        "$prefixo/share/icons/hicolor/scalable/apps/dativa-ii.svg"
fi
grep -q '^MimeType=application/x-dativa-grafico;application/x-dativa-juncao;$' \
    "$prefixo/share/applications/dativa-ii.desktop" || falha "a entrada do menu não abre .dtv e .djn"

# The software centres' metainfo and the nightly collection's user units, valid as installed:
# the services run the dativa of this prefix.
metainfo="$prefixo/share/metainfo/br.com.dativa.dativa_ii.metainfo.xml"
[ -f "$metainfo" ] || falha "a metainfo AppStream não foi instalada"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null ||
        falha "appstreamcli validate: $(appstreamcli validate --no-net --pedantic "$metainfo")"
fi
unidades="$prefixo/lib/systemd/user"
for unidade in dativa-coleta@.service dativa-coleta@.timer dativa-coleta.service \
    dativa-coleta.timer; do
    [ -f "$unidades/$unidade" ] || falha "lib/systemd/user/$unidade não foi instalada"
done
grep -qxF "ExecStart=$prefixo/bin/dativa --quiet --port %I collect --archive" \
    "$unidades/dativa-coleta@.service" || falha "o serviço não roda o dativa da instalação"
if command -v systemd-analyze >/dev/null; then
    # A user manager's view without a session: a runtime folder of its own.
    verificacao=$(cd "$unidades" && XDG_RUNTIME_DIR=$(mktemp -d -p "$prefixo") \
        systemd-analyze verify --user --man=no dativa-coleta@COM1.service dativa-coleta@COM1.timer \
        dativa-coleta.service dativa-coleta.timer 2>&1) || falha "systemd-analyze verify: $verificacao"
    [ -z "$verificacao" ] || falha "systemd-analyze verify: $verificacao"
fi

# A user of its own, so that nothing of the machine's settings is read or written.
export HOME="$prefixo/casa" XDG_CONFIG_HOME="$prefixo/casa/.config" \
    XDG_DATA_HOME="$prefixo/casa/.local/share" QT_QPA_PLATFORM=offscreen
unset DATIVA_II_INI DATIVA_IDIOMA LANGUAGE || true
mkdir -p "$XDG_CONFIG_HOME"
printf '[COMUNICACAO]\r\nPORTA=0\r\n' >"$XDG_CONFIG_HOME/DATIVA_II.INI"

locais=$("$prefixo/bin/Dativa_II" --locais) || falha "Dativa_II --locais: $locais"
for biblioteca in libComlinka.so libTEXTPACK_II.so libFORMEVAL_II.so; do
    grep -qxF "$biblioteca: $prefixo/lib/dativa/$biblioteca" <<<"$locais" ||
        falha "$biblioteca não foi encontrada na instalação: $locais"
done
grep -qxF "help: $prefixo/share/dativa/help" <<<"$locais" || falha "ajuda fora da instalação: $locais"

# The language pack answers from the prefix: the same failure in English and in Portuguese.
pt=$(DATIVA_IDIOMA=pt "$prefixo/bin/dativa" export "$prefixo/falta.dtv" -o "$prefixo/x.txt" 2>&1 || true)
en=$(DATIVA_IDIOMA=en "$prefixo/bin/dativa" export "$prefixo/falta.dtv" -o "$prefixo/x.txt" 2>&1 || true)
[ -n "$en" ] && [ "$en" != "$pt" ] || falha "o pacote de idioma não respondeu: '$pt' / '$en'"

# A command line the program refuses is refused in its language, before any window.
for par in "pt:Opção desconhecida 'nao-existe'" "en:Unknown option 'nao-existe'"; do
    recusa=$(DATIVA_IDIOMA=${par%%:*} "$prefixo/bin/Dativa_II" --nao-existe 2>&1) &&
        falha "Dativa_II aceitou --nao-existe"
    grep -qF "${par#*:}" <<<"$recusa" || falha "Dativa_II --nao-existe (${par%%:*}): $recusa"
done

# Given a file on its command line (here one that is missing: its message waits in a box), the
# program keeps running until it is stopped.
set +e
timeout -s TERM 4 "$prefixo/bin/Dativa_II" "$prefixo/falta.dtv" >"$prefixo/saida.txt" 2>&1
codigo=$?
set -e
[ "$codigo" -eq 124 ] || falha "Dativa_II terminou com $codigo: $(cat "$prefixo/saida.txt")"
echo "instalação em $prefixo: arquivos, bibliotecas, ajuda, idioma e início conferidos"
