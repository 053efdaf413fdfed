#!/usr/bin/env bash
# The real synthese writing its report to a full disk, then to a read-only one:
# exit code 1, a message that says so, and the earlier report as it was.
# Needs root to mount a small tmpfs; reports itself skipped (77) otherwise.
set -u
synthese=$1
root=$(mktemp -d /tmp/synthese-full-XXXXXX)
report=$root/rapport
cleanup() { umount "$report" "$root/vide" 2>/dev/null; rm -rf "$root"; }
trap cleanup EXIT
share=$root/share
mkdir -p "$share" "$report"
if ! mount -t tmpfs -o size=2m tmpfs "$report" 2>/dev/null; then
    echo "skipped: mounting a tmpfs needs root"
    exit 77
fi
. "$(dirname "$0")/refused_write.sh"

write_first_report
# Far more than 2 MiB of report: the disk fills after several blocks were written.
fill_share 300
"$synthese" "$share" "$report" >/dev/null 2>"$root/err"
code=$?
[ $code -eq 1 ] || fail "full disk: exit code $code, expected 1"
grep -q "^Impossible d'.*crire .* : disque plein (errno 28)" "$root/err" || fail "full disk: $(cat "$root/err")"
expect_earlier_report "full disk"

rm "$share"/PC-[0-9]*.csv
mount -o remount,ro "$report" || fail "cannot remount read-only"
"$synthese" "$share" "$report" >/dev/null 2>"$root/err"
code=$?
[ $code -eq 1 ] || fail "read-only: exit code $code, expected 1"
grep -q "^Impossible d'.*crire .*inventaire.csv.* : lecture seule (errno 30)" "$root/err" ||
    fail "read-only: $(cat "$root/err")"

# A read-only report folder with no lock file yet, as a service kept read-only sees one it may not write.
mkdir "$root/vide"
mount -t tmpfs -o size=16k,ro tmpfs "$root/vide" || fail "cannot mount a read-only tmpfs"
"$synthese" "$share" "$root/vide" >/dev/null 2>"$root/err"
code=$?
[ $code -eq 1 ] || fail "read-only, no lock file: exit code $code, expected 1"
grep -q "^Impossible de réserver le dossier du rapport .* : lecture seule (errno 30)" "$root/err" ||
    fail "read-only, no lock file: $(cat "$root/err")"
echo "ok"
