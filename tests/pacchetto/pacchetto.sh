#!/usr/bin/env bash
# The Debian package, made with cpack from the programs of this build folder,
# unpacked with dpkg -x into a temporary root and checked from there as a
# builder meets it: every file in its place and nothing of the build's own
# workspace, the desktop entries and the AppStream file valid, the manual
# pages in step with --help, --version and --help answered without a
# display, and each edition started from its desktop entry with an empty
# home: the workspace is created there from the installed template and the
# first window shows.
#   pacchetto.sh BUILD_FOLDER CPACK
set -uo pipefail
build=$1
cpack=$2

# The windows are real X11 windows on a virtual screen, so that the test can
# see from outside which window the program shows.
if [[ "${NOLK_PACCHETTO_XVFB:-}" != 1 ]]; then
  if command -v xvfb-run >/dev/null; then
    NOLK_PACCHETTO_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
  fi
fi

mancano=()
for t in "$cpack" dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli xvfb-run xwininfo cmp zcat; do
  command -v "$t" >/dev/null || mancano+=("$(basename "$t")")
done
if ((${#mancano[@]})); then
  echo "SALTATO: mancano ${mancano[*]} (scripts/setup li installa)"
  exit 77
fi

lavoro=$(mktemp -d)
avviati=()
pulisci() {
  for p in "${avviati[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$lavoro"
}
trap pulisci EXIT
errori=0
errore() {
  echo "ERRORE: $*" >&2
  errori=$((errori + 1))
}

versione=$("$build/bin/nolk-cli" --version | cut -d' ' -f2)
architettura=$(dpkg --print-architecture)
deb="$lavoro/pacchetto/nolk-editor_${versione}_${architettura}.deb"
if ! (cd "$lavoro" && "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$lavoro/pacchetto" >"$lavoro/cpack.log" 2>&1); then
  cat "$lavoro/cpack.log"
  echo "ERRORE: cpack non ha creato il pacchetto" >&2
  exit 1
fi
if [[ ! -f "$deb" ]]; then
  ls "$lavoro/pacchetto" >&2
  echo "ERRORE: manca $deb" >&2
  exit 1
fi

dipendenze=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libsqlite3-0 libstdc++6 qt6-qpa-plugins qt6-translations-l10n; do
  [[ ",$dipendenze," == *[\ ,]"$d"[\ ,\(]* ]] || errore "Depends non nomina $d: $dipendenze"
done
[[ "$(dpkg-deb -f "$deb" Package Version)" == $'Package: nolk-editor\nVersion: '"$versione" ]] ||
  errore "nome o versione del pacchetto: $(dpkg-deb -f "$deb" Package Version)"

radice="$lavoro/radice"
dpkg-deb -x "$deb" "$radice"
dati="$radice/usr/share/nolk-editor"
attesi=(
  usr/bin/nolk-editor usr/bin/nolk-editor-immortali usr/bin/nolk-cli
  usr/share/nolk-editor/sabbiella_v.mdb
  "usr/share/nolk-editor/pdf/Sabbiella - Manuale del Costruttore $versione.pdf"
  "usr/share/nolk-editor/pdf/Sabbiella - Manuale di MUDProg $versione.pdf"
  usr/share/applications/nolk-editor.desktop usr/share/applications/nolk-editor-immortali.desktop
  usr/share/metainfo/it.sabbiella.nolkeditor.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/nolk-editor.svg
  usr/share/man/man1/nolk-cli.1.gz usr/share/man/man1/nolk-editor.1.gz
  usr/share/man/man1/nolk-editor-immortali.1.gz
  usr/share/doc/nolk-editor/copyright usr/share/doc/nolk-editor/changelog.gz
)
for f in "${attesi[@]}"; do
  [[ -s "$radice/$f" ]] || errore "manca $f"
done
for p in nolk-editor nolk-editor-immortali nolk-cli; do
  [[ -x "$radice/usr/bin/$p" ]] || errore "usr/bin/$p non e' eseguibile"
done
# The desktop's sizes, each a PNG of that size.
for lato in 16 22 24 32 48 64 128 256; do
  png="$radice/usr/share/icons/hicolor/${lato}x${lato}/apps/nolk-editor.png"
  if [[ ! -s "$png" ]]; then
    errore "manca l'icona ${lato}x${lato}"
    continue
  fi
  misure=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [[ "$misure" == "${lato}x${lato}" ]] || errore "l'icona ${lato}x${lato} misura $misure"
done
# The builder's workspace stays on the build machine.
for f in sabbiella.mdb sabbiella_tmp.mdb sabbiella_v_tmp.mdb nolk-editor.lock; do
  trovati=$(find "$radice" -name "$f")
  [[ -z "$trovati" ]] || errore "il pacchetto contiene $trovati"
done

# Without a display: nothing may need one before the window.
senza_schermo=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)
for p in nolk-cli nolk-editor nolk-editor-immortali; do
  risposta=$("${senza_schermo[@]}" "$radice/usr/bin/$p" --version 2>&1)
  [[ "$risposta" == "$p $versione" ]] || errore "$p --version: $risposta"
  if ! aiuto=$("${senza_schermo[@]}" "$radice/usr/bin/$p" --help 2>&1); then
    errore "$p --help non termina con successo: $aiuto"
    continue
  fi
  [[ "$aiuto" == "$p $versione: "* ]] || errore "$p --help: $aiuto"
  # The manual page says what --help says, line by line.
  pagina=$(zcat "$radice/usr/share/man/man1/$p.1.gz" | sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/^\\&//')
  while IFS= read -r riga; do
    [[ -z "${riga// /}" || "$riga" == "Uso:" ]] && continue
    grep -Fxq -- "$riga" <<<"$pagina" || errore "la pagina di manuale di $p non ha la riga: $riga"
  done < <(tail -n +2 <<<"$aiuto")
done

for f in "$radice"/usr/share/applications/*.desktop; do
  desktop-file-validate "$f" || errore "desktop-file-validate rifiuta $(basename "$f")"
done
appstreamcli validate --no-net "$radice/usr/share/metainfo/it.sabbiella.nolkeditor.metainfo.xml" ||
  errore "appstreamcli rifiuta il file AppStream"

# Each edition as its menu entry starts it, by a user with an empty home.
modello="$dati/sabbiella_v.mdb"
for voce in nolk-editor nolk-editor-immortali; do
  comando=$(sed -n 's/^Exec=//p' "$radice/usr/share/applications/$voce.desktop")
  programma="$radice/usr/bin/${comando%% *}"
  casa=$(mktemp -d -p "$lavoro")
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$casa" QT_QPA_PLATFORM=xcb \
    "$programma" >"$lavoro/$voce.log" 2>&1 &
  pid=$!
  avviati+=("$pid")
  finestra=""
  for _ in $(seq 1 240); do
    finestra=$(xwininfo -root -tree 2>/dev/null | grep -F '" Creazione di una nuova area"')
    [[ -n "$finestra" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  if [[ -z "$finestra" ]]; then
    errore "$comando: la prima finestra non si e' vista"
    cat "$lavoro/$voce.log" >&2
  fi
  workspace="$casa/.local/share/nolk-editor/db/sabbiella.mdb"
  if [[ ! -f "$workspace" ]]; then
    errore "$comando: nessun database di lavoro in $workspace"
  else
    cmp -s "$workspace" "$modello" || errore "$comando: $workspace non e' una copia del modello installato"
    [[ -f "$(dirname "$workspace")/nolk-editor.lock" ]] || errore "$comando: il database non e' bloccato"
  fi
  [[ ! -e "$radice/usr/bin/db" ]] || errore "$comando: ha scritto accanto al programma"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done

if ((errori)); then
  echo "$errori controlli falliti"
  exit 1
fi
echo "Pacchetto $(basename "$deb") controllato"
