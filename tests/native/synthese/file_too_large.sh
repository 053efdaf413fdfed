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
. "$(dirname "$0")/refused_write.sh"

write_first_report
# About 1.5 MB of inventaire.csv, against a limit of 256 KiB: several blocks are written first.
fill_share 60
(trap '' XFSZ; ulimit -f 256; exec "$synthese" "$share" "$report") >/dev/null 2>"$root/err"
code=$?
[ $code -eq 1 ] || fail "exit code $code, expected 1: $(cat "$root/err")"
grep -q "^Impossible d'.*crire .*inventaire\.csv.* (errno 27)" "$root/err" || fail "message: $(cat "$root/err")"
expect_earlier_report "file too large"

# Without the limit the same share is reported: the failure above was the limit's.
"$synthese" "$share" "$report" >/dev/null 2>"$root/err" || fail "without the limit: $(cat "$root/err")"
echo "ok"
