#!/usr/bin/env bash
# Builds OUTDIR/recensement-<VERSION>-windows.zip: the two exes (Recensement.exe built for SERVER),
# Synthese's scheduled task and the deployment note, both filled in for that server, in the forms
# Windows expects (the task in UTF-16 with its byte-order mark, the note with CR LF line ends).
#   packaging/build-zip.sh RECENSEMENT_EXE SYNTHESE_EXE SERVER VERSION OUTDIR
set -euo pipefail
recensement=$1 synthese=$2 server=$3 version=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)/windows

# The name goes into a UNC path and into XML: a host name, nothing that could change either.
[[ $server =~ ^[A-Za-z0-9]([A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$ ]] ||
    { echo "not a server host name: '$server'" >&2; exit 2; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$recensement" "$stage/Recensement.exe"
cp "$synthese" "$stage/Synthese.exe"
fill() { sed -e "s/@SERVER@/$server/g" -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$1"; }
fill "$here/Synthese.xml" | iconv -f UTF-8 -t UTF-16 > "$stage/Synthese.xml"
{ printf '\xEF\xBB\xBF'; fill "$here/LISEZMOI.txt"; } > "$stage/LISEZMOI.txt"

mkdir -p "$out"
zip_file=$(cd "$out" && pwd)/recensement-$version-windows.zip
rm -f "$zip_file"
(cd "$stage" && touch -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" ./* &&
    zip -q -X "$zip_file" Recensement.exe Synthese.exe Synthese.xml LISEZMOI.txt)
echo "$zip_file"
