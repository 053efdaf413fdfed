#!/usr/bin/env bash
# The Windows zip, built from this build's exes for its server name: exactly its files, the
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
[ "$(unzip -Z1 "$zip_file" | sort | tr '\n' ' ')" = \
  "LISEZMOI.txt Recensement.exe SYNTHESE.txt Synthese.exe Synthese.xml regles/attendus.txt regles/interdits.txt " ] ||
    fail "holds: $(unzip -Z1 "$zip_file" | tr '\n' ' ')"
unzip -q "$zip_file" -d "$work/zip"
cmp -s "$recensement" "$work/zip/Recensement.exe" || fail "Recensement.exe is not the one built"
cmp -s "$synthese" "$work/zip/Synthese.exe" || fail "Synthese.exe is not the one built"

# The task: UTF-16 with its byte-order mark, filled in, valid.
[ "$(head -c 2 "$work/zip/Synthese.xml" | od -An -tx1 | tr -d ' ')" = fffe ] || fail "the task has no UTF-16 mark"
task=$(iconv -f UTF-16 -t UTF-8 "$work/zip/Synthese.xml")
grep -qF "<Arguments>\\\\$server\\Riduvodu\\Ressource\\recensement " <<<"$task" || fail "the task does not read \\\\$server"
! grep -q '@[A-Z0-9]*@' <<<"$task" || fail "the task keeps a placeholder"
xmllint --noout --schema "$sources/tests/packaging/task-definition.xsd" "$work/zip/Synthese.xml" 2>"$work/xmllint" ||
    { cat "$work/xmllint"; fail "the task is not a valid task definition"; }

# The note and the manual: UTF-8 with its mark for Notepad, CR LF throughout, filled in.
note=$work/zip/LISEZMOI.txt
for text in "$note" "$work/zip/SYNTHESE.txt" "$work/zip/regles/attendus.txt" "$work/zip/regles/interdits.txt"; do
    [ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$(basename "$text") has no UTF-8 mark"
    [ "$(grep -c $'\r$' "$text")" = "$(wc -l < "$text")" ] || fail "$(basename "$text") has lines without CR LF"
    ! grep -q '@[A-Z0-9]*@' "$text" || fail "$(basename "$text") keeps a placeholder"
done
grep -qF "\\\\$server\\Riduvodu\\Ressource\\recensement" "$note" || fail "the note does not name \\\\$server"
# The sample rules: the Debian package's patterns, told for the task, nothing of Linux's left.
for option in attendus interdits; do
    rules=$work/zip/regles/$option.txt
    grep -qF -- "--$option C:\\Outils\\$option.txt" "$rules" || fail "regles/$option.txt does not say how the task takes it"
    ! grep -qE '/etc/|synthese\(8\)|service' "$rules" || fail "regles/$option.txt speaks of Linux: $(grep -E '/etc/|service' "$rules")"
    cmp -s <(grep -v '^#' "$sources/packaging/regles/$option.txt") <(tail -c +4 "$rules" | tr -d '\r' | grep -v '^#') ||
        fail "regles/$option.txt's patterns differ from the package's"
done
# The manual as man shows it, the version filled in.
grep -q $'^CODE DE SORTIE\r$' "$work/zip/SYNTHESE.txt" || fail "SYNTHESE.txt has no exit codes"
grep -q "synthese $version " "$work/zip/SYNTHESE.txt" || fail "SYNTHESE.txt does not give the version"
! grep -q $'\b' "$work/zip/SYNTHESE.txt" || fail "SYNTHESE.txt keeps the terminal's overstrikes"

# Which Recensement the note says the zip holds, first: the 32-bit view only by default; both views
# when built so, in a zip of its own name. The placeholders of the other choice are gone.
first_choice() { sed -n '/^D.abord/,/^- /p' "$1" | grep -v '^- ' | tail -1 | tr -d '\r'; }
[ "$(first_choice "$note")" = "Ce Recensement.exe lit la vue 32 bits du registre seulement." ] ||
    fail "the note says first: $(first_choice "$note")"
both=$("$sources/packaging/build-zip.sh" "$recensement" "$synthese" "$server" "$version" "$work/both" deux-vues)
[ "$(basename "$both")" = "recensement-$version-windows-deux-vues.zip" ] || fail "the both-views zip is named $both"
unzip -q "$both" LISEZMOI.txt -d "$work/both"
[ "$(first_choice "$work/both/LISEZMOI.txt")" = \
  "Ce Recensement.exe lit les deux vues du registre : la vue 32 bits, puis la vue 64 bits." ] ||
    fail "the both-views note says first: $(first_choice "$work/both/LISEZMOI.txt")"
grep -q 'scripts/package.sh --deux-vues' "$note" || fail "the note does not say how to build the both-views zip"
! grep -q -- '--deux-vues' "$work/both/LISEZMOI.txt" || fail "the both-views note points to itself"
! grep -q '@[A-Z0-9]*@' "$work/both/LISEZMOI.txt" || fail "the both-views note keeps a placeholder"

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
