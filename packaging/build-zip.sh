#!/usr/bin/env bash
# Builds the Windows zip into OUTDIR: the two exes (Recensement.exe built for SERVER), Synthese's
# scheduled task, the deployment note, Synthese's manual and its sample rules files, the task and
# the note filled in for that server and that Recensement, in the forms Windows expects (the task
# in UTF-16 with its byte-order mark, the texts in UTF-8 with theirs and CR LF line ends).
#   packaging/build-zip.sh RECENSEMENT_EXE SYNTHESE_EXE SERVER VERSION OUTDIR [deux-vues]
# With "deux-vues" the Recensement.exe given reads both registry views: the zip is then
# recensement-<VERSION>-windows-deux-vues.zip, and its note says so; else
# recensement-<VERSION>-windows.zip, whose Recensement.exe reads the 32-bit view only.
set -euo pipefail
recensement=$1 synthese=$2 server=$3 version=$4 out=$5 views=${6:-}
here=$(cd "$(dirname "$0")" && pwd)

# The name goes into a UNC path and into XML: a host name, nothing that could change either.
[[ $server =~ ^[A-Za-z0-9]([A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$ ]] ||
    { echo "not a server host name: '$server'" >&2; exit 2; }
case $views in
    '') kept=32 dropped=DEUX suffix= ;;
    deux-vues) kept=DEUX dropped=32 suffix=-deux-vues ;;
    *) echo "not a choice of views: '$views' (deux-vues, or nothing)" >&2; exit 2 ;;
esac

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$recensement" "$stage/Recensement.exe"
cp "$synthese" "$stage/Synthese.exe"
crlf() { sed -e 's/$/\r/'; }
fill() {
    sed -e "s/@SERVER@/$server/g" -e "s/@VERSION@/$version/g" -e "/^@$dropped@/d" -e "s/^@$kept@//" "$1" | crlf
}
fill "$here/windows/Synthese.xml" | iconv -f UTF-8 -t UTF-16 > "$stage/Synthese.xml"
{ printf '\xEF\xBB\xBF'; fill "$here/windows/LISEZMOI.txt"; } > "$stage/LISEZMOI.txt"
# The manual page as man shows it, the one description of Synthese's options and exit codes.
sed "s/@VERSION@/$version/" "$here/synthese.8" > "$stage/synthese.8"
{ printf '\xEF\xBB\xBF'
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man -E UTF-8 -l "$stage/synthese.8" 2>/dev/null | LC_ALL=C.UTF-8 col -bx | crlf
} > "$stage/SYNTHESE.txt"
rm "$stage/synthese.8"
# The sample rules, their few lines on how to use them told for the task rather than the Linux service.
mkdir "$stage/regles"
windows_rules() {  # file option
    { printf '\xEF\xBB\xBF'
      awk -v option="$2" -v file="$(basename "$1")" '
        NR == 1 { print; print "# Pour s'"'"'en servir, copiez-le dans C:\\Outils\\ et ajoutez à l'"'"'action de la tâche,"
                  print "# avant les deux dossiers :  " option " C:\\Outils\\" file
                  print "# et --strict pour qu'"'"'un poste qui s'"'"'en écarte donne le code de sortie 4."
                  skipping = 1; next }
        skipping && $0 == "#" { skipping = 0 }
        !skipping { sub(/synthese\(8\)/, "SYNTHESE.txt"); print }' "$1" | crlf
    } > "$stage/regles/$(basename "$1")"
}
windows_rules "$here/regles/attendus.txt" --attendus
windows_rules "$here/regles/interdits.txt" --interdits

mkdir -p "$out"
zip_file=$(cd "$out" && pwd)/recensement-$version-windows$suffix.zip
rm -f "$zip_file"
(cd "$stage" && touch -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" ./* &&
    touch -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" regles/* regles &&
    zip -q -X "$zip_file" Recensement.exe Synthese.exe Synthese.xml LISEZMOI.txt SYNTHESE.txt regles/attendus.txt \
        regles/interdits.txt)
echo "$zip_file"
