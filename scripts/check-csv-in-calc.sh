#!/usr/bin/env bash
# Opens the CSVs Synthese writes in LibreOffice Calc, headless, with what its
# text import proposes for them: UTF-8 and ';'. Each cell Calc reads must be
# the text written (names in Greek, Polish and Cyrillic, a ';' and quotes in a
# name, a name that looks like a formula), and the byte-order mark must not
# end up in the first cell. (Headless, Calc takes the character set it is
# given and does not look at the mark itself: that part is the import
# dialog's, and is not checked here.)
# Needs Debian's libreoffice-calc (apt-get install --no-install-recommends libreoffice-calc).
# Usage: scripts/check-csv-in-calc.sh [PATH/TO/synthese]   (default: build/native/synthese)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
synthese=${1:-$root/build/native/synthese}
command -v soffice >/dev/null || { echo "soffice not found: apt-get install libreoffice-calc"; exit 2; }
[ -x "$synthese" ] || { echo "no synthese at $synthese: build the native preset first"; exit 2; }

work=$(mktemp -d /tmp/check-csv-in-calc-XXXXXX)
trap 'rm -rf "$work"' EXIT
share=$work/share
mkdir -p "$share"
printf ';\r\nÉditeur Ωμέγα;u.exe\r\nКалькулятор "Pro";"C:\\Калькулятор\\k.exe" /S\r\n' >"$share/PC-Москва.csv"
printf ';\r\nCaf\xe9; \xe9dition 2;c.exe\r\n=1+1;cmd /c calc\r\n' >"$share/PC-Łódź.csv"   # cp1252
printf ';\r\nÉditeur Ωμέγα;u.exe\r\n' >"$share/PC-Ωmega.csv"
printf '\xFF\xFE;\0\r\0\n\0' >"$share/PC-Ελλάδα.csv"
"$synthese" "$share" "$work/rapport" >/dev/null 2>&1 || true   # an unreadable file is no failure
for file in inventaire.csv programmes.csv postes.csv; do
    [ -s "$work/rapport/$file" ] || { echo "synthese wrote no $file"; exit 1; }
done

# Every column as text, so that Calc shows each cell as written (no date or number reading).
text_columns=1/2/2/2/3/2/4/2/5/2
open_in_calc() {  # FOLDER FILE...: each file as Calc reads it, saved again as UTF-8 with tabs
    local folder=$1; shift
    soffice -env:UserInstallation=file://$work/profile --headless \
        --infilter="Text - txt - csv (StarCalc):59,34,76,1,$text_columns" \
        --convert-to 'csv:Text - txt - csv (StarCalc):9,0,76,1' --outdir "$folder" "$@" >/dev/null 2>&1
}

open_in_calc "$work/calc" "$work"/rapport/*.csv

python3 - "$work" <<'PY'
import csv, io, sys
work = sys.argv[1]
status = 0
for name in ["inventaire.csv", "programmes.csv", "postes.csv"]:
    with open(f"{work}/rapport/{name}", "rb") as f:
        raw = f.read()
    assert raw.startswith(b"\xef\xbb\xbf"), name + " has no byte-order mark"
    expected = list(csv.reader(io.StringIO(raw[3:].decode("utf-8"), newline=""), delimiter=";"))
    def cells(folder):
        with open(f"{work}/{folder}/{name}", encoding="utf-8", newline="") as f:
            return [line.rstrip("\r\n").split("\t") for line in f.read().splitlines()]
    seen = cells("calc")
    # Calc keeps a cell's line breaks and the like; none here, so rows compare whole.
    if seen != expected:
        status = 1
        print(f"{name}: Calc reads\n  {seen}\nnot\n  {expected}")
    else:
        print(f"{name}: {len(expected)} rows, every cell as written")
sys.exit(status)
PY
