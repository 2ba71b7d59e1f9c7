#!/bin/sh
# Writes the manual page of a program from its own --help, so the two never
# say different things: the first line gives the name and the one-line
# description, the "Uso:" paragraph the synopsis, every other paragraph the
# description (an indented one keeps its columns). The page is compressed as
# Debian keeps manual pages.
#   manuale.sh PROGRAMMA NOME VERSIONE USCITA   (writes USCITA.gz)
set -eu
programma=$1
nome=$2
versione=$3
uscita=$4
mkdir -p "$(dirname "$uscita")"
"$programma" --help >"$uscita.txt"
awk -v nome="$nome" -v versione="$versione" '
function roff(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.'"'"']/)
        s = "\\&" s
    return s
}
function chiudi() {
    if (aperto && senzaRiempire)
        print ".fi"
    aperto = 0
}
NR == 1 {
    descrizione = $0
    sub(/^[^:]*: */, "", descrizione)
    sub(/\.$/, "", descrizione)
    print ".TH " toupper(nome) " 1 \"\" \"Nolk Editor " versione "\" \"Comandi utente\""
    print ".SH NOME"
    print roff(nome) " \\- " roff(descrizione)
    next
}
/^[[:space:]]*$/ {
    chiudi()
    next
}
!aperto {
    aperto = 1
    if ($0 == "Uso:") {
        print ".SH SINTASSI"
        print ".nf"
        senzaRiempire = 1
        next
    }
    if (!descritto) {
        print ".SH DESCRIZIONE"
        descritto = 1
    }
    print ".PP"
    senzaRiempire = ($0 ~ /^[[:space:]]/)
    if (senzaRiempire)
        print ".nf"
}
{ print roff($0) }
END { chiudi() }
' "$uscita.txt" >"$uscita"
rm -f "$uscita.txt"
gzip -9nf "$uscita"
