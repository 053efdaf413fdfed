#!/usr/bin/env bash
# The Windows zip, built from this build's exes for its server name: exactly its four files, the
# exes as built, the task and the note filled in for the server in the forms Windows reads, the
# task valid for the Task Scheduler and accepted by `schtasks /Create /XML` under Wine, in a Wine
# prefix of its own; a name that is no host name refused.
set -euo pipefail
recensement=$1 synthese=$2 server=$3 version=$4
sources=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine64=/usr/lib/wine/wine64  # schtasks is a 64-bit program: no 32-bit code needed on this machine
cleanup() { [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

zip_file=$("$sources/packaging/build-zip.sh" "$recensement" "$synthese" "$server" "$version" "$work/out")
[ "$(basename "$zip_file")" = "recensement-$version-windows.zip" ] || fail "named $zip_file"
[ "$(unzip -Z1 "$zip_file" | sort | tr '\n' ' ')" = "LISEZMOI.txt Recensement.exe Synthese.exe Synthese.xml " ] ||
    fail "holds: $(unzip -Z1 "$zip_file" | tr '\n' ' ')"
unzip -q "$zip_file" -d "$work/zip"
cmp -s "$recensement" "$work/zip/Recensement.exe" || fail "Recensement.exe is not the one built"
cmp -s "$synthese" "$work/zip/Synthese.exe" || fail "Synthese.exe is not the one built"

# The task: UTF-16 with its byte-order mark, filled in, valid.
[ "$(head -c 2 "$work/zip/Synthese.xml" | od -An -tx1 | tr -d ' ')" = fffe ] || fail "the task has no UTF-16 mark"
task=$(iconv -f UTF-16 -t UTF-8 "$work/zip/Synthese.xml")
grep -qF "<Arguments>\\\\$server\\Riduvodu\\Ressource\\recensement " <<<"$task" || fail "the task does not read \\\\$server"
! grep -q '@[A-Z]*@' <<<"$task" || fail "the task keeps a placeholder"
xmllint --noout --schema "$sources/tests/packaging/task-definition.xsd" "$work/zip/Synthese.xml" 2>"$work/xmllint" ||
    { cat "$work/xmllint"; fail "the task is not a valid task definition"; }

# The note: UTF-8 with its mark for Notepad, CR LF throughout, filled in.
note=$work/zip/LISEZMOI.txt
[ "$(head -c 3 "$note" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the note has no UTF-8 mark"
[ "$(grep -c $'\r$' "$note")" = "$(wc -l < "$note")" ] || fail "the note has lines without CR LF"
grep -qF "\\\\$server\\Riduvodu\\Ressource\\recensement" "$note" || fail "the note does not name \\\\$server"
! grep -q '@[A-Z]*@' "$note" || fail "the note keeps a placeholder"

# A name that would change the path or the XML.
for wrong in 'a\b' 'x<y' '-serveur' 'a b'; do
    if "$sources/packaging/build-zip.sh" "$recensement" "$synthese" "$wrong" "$version" "$work/wrong" 2>/dev/null; then
        fail "took '$wrong' for a server name"
    fi
done

# schtasks accepts it, and a second one of the same name is refused: the first was registered.
"$wine64" wineboot -i >"$work/wineboot.log" 2>&1 && wineserver -w
task_file=$(cd "$work/zip" && pwd)/Synthese.xml
"$wine64" schtasks /Create /XML "Z:${task_file//\//\\}" /TN Synthese >"$work/schtasks" 2>&1 ||
    { cat "$work/schtasks"; fail "schtasks /Create /XML refused the task"; }
[ -f "$WINEPREFIX/drive_c/windows/system32/tasks/Synthese" ] || fail "no task registered"
if "$wine64" schtasks /Create /XML "Z:${task_file//\//\\}" /TN Synthese >"$work/schtasks" 2>&1; then
    fail "schtasks registered the same task twice"
fi

[ "$failures" -eq 0 ] || exit 1
echo "zip $(basename "$zip_file") checked"
