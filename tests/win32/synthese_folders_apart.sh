#!/usr/bin/env bash
# Synthese.exe refuses a report folder that is, or is inside, the inventory folder whatever
# names them: the share's UNC path, a drive letter mapped to the share's folder (a dosdevices
# link, as "net use S:" or "subst S:" makes one), a letter for the folder above it, the same
# folder through Z:, a final separator. Each refused run ends with exit 2 and writes nothing
# in the folder every PC can write; a report folder beside the share is taken.
# Usage: synthese_folders_apart.sh SYNTHESE_EXE SERVER WORK_FOLDER
set -eu
synthese_exe=$1 server=$2 work=$3
ressource=$WINEPREFIX/dosdevices/unc/$server/Riduvodu/Ressource
share=$ressource/apart
rm -rf "$work" "$share" "$ressource/rapport-apart" && mkdir -p "$work" "$share"
ln -sfn "$share" "$WINEPREFIX/dosdevices/s:"
ln -sfn "$ressource" "$WINEPREFIX/dosdevices/t:"
trap 'rm -rf "$share" "$ressource/rapport-apart" "$WINEPREFIX/dosdevices/s:" "$WINEPREFIX/dosdevices/t:"' EXIT
printf ';\r\nTableur;t\r\n' >"$share/PC-A.csv"
unc="\\\\$server\\Riduvodu\\Ressource\\apart"
through_z="Z:${share//\//\\}"

status=0
fail() { echo "FAIL: $*"; status=1; }
run() {  # inventories report: exit code in $code, standard error as UTF-8 in $said
    code=0
    timeout -s KILL 120 wine "$synthese_exe" "$1" "$2" </dev/null >"$work/out" 2>"$work/err" || code=$?
    said=$(iconv -f cp850 -t utf-8 "$work/err" | tr -d '\r')
}

same="seraient lus comme des postes" inside="pourrait modifier le rapport"
while IFS='|' read -r inventories report reason; do
    run "$inventories" "$report"
    [ "$code" = 2 ] || fail "$inventories -> $report: exit $code, not 2 ($said)"
    grep -qF "$reason" <<<"$said" || fail "$inventories -> $report: $said"
    [ "$(ls -A "$share")" = PC-A.csv ] || { fail "$inventories -> $report wrote in the share: $(ls -A "$share")"; rm -rf "$share/rapport"; }
done <<EOF_CASES
$unc|S:\\rapport|$inside
$unc|S:\\rapport\\|$inside
$unc|S:\\|$same
$unc|s:|$same
$unc|T:\\apart\\rapport|$inside
$unc|$through_z\\rapport|$inside
S:\\|$unc\\rapport|$inside
S:\\|$unc\\|$same
T:\\apart|S:\\rapport|$inside
EOF_CASES

run "$unc" "\\\\$server\\Riduvodu\\Ressource\\rapport-apart"
[ "$code" = 0 ] || fail "a report folder beside the share: exit $code ($said)"

[ "$status" -eq 0 ] && echo "the report folder is refused inside the share whatever names them"
exit "$status"
