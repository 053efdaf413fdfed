#!/usr/bin/env bash
# The real synthese when the system refuses to let a report file grow: run under a
# file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored, so each write past it fails with
# EFBIG), in every run and without root. Exit code 1, a message naming the file and the
# reason, the earlier report as it was, and no temporary file left.
set -u
synthese=$1
root=$(mktemp -d /tmp/synthese-fsize-XXXXXX)
trap 'rm -rf "$root"' EXIT
share=$root/share report=$root/rapport
mkdir -p "$share"
fail() { echo "FAIL: $*"; exit 1; }
report_files=(inventaire.csv postes.csv programmes.csv titres.csv ecarts.csv retards.csv synthese.html
              memoire.csv historique.csv reference.csv resume.txt)
fingerprint() { (cd "$report" && md5sum "${report_files[@]}"); }

printf ';\r\nA;a\r\n' >"$share/PC-A.csv"
"$synthese" "$share" "$report" >/dev/null || fail "the first report should be written"
earlier=$(fingerprint)

# About 1.5 MB of inventaire.csv, against a limit of 256 KiB: several blocks are written first.
line=$(printf 'Programme%.0s' $(seq 40))
for i in $(seq 60); do
    { printf ';\r\n'; printf "$line $i-%s;u\r\n" $(seq 60); } >"$share/PC-$i.csv"
done
(trap '' XFSZ; ulimit -f 256; exec "$synthese" "$share" "$report") >/dev/null 2>"$root/err"
code=$?
[ $code -eq 1 ] || fail "exit code $code, expected 1: $(cat "$root/err")"
grep -q "^Impossible d'.*crire .*inventaire\.csv.* (errno 27)" "$root/err" || fail "message: $(cat "$root/err")"
[ "$(fingerprint)" = "$earlier" ] || fail "the earlier report changed"
leftovers=$(ls "$report" | grep -v -x -e synthese.verrou "${report_files[@]/#/-e}")
[ -z "$leftovers" ] || fail "left over: $leftovers"

# Without the limit the same share is reported: the failure above was the limit's.
"$synthese" "$share" "$report" >/dev/null 2>"$root/err" || fail "without the limit: $(cat "$root/err")"
echo "ok"
