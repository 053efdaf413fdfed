#!/usr/bin/env bash
# Synthese.exe leaves one event a run in the Application log, the only place a
# scheduled task keeps what it said: an information event with the summary line
# for a report written, an error event with the message and the exit code for a
# failure; --help, which runs nothing, leaves none.
# Wine 8 keeps no event log (ReadEventLog answers ERROR_HANDLE_EOF, the record
# count is 0): it traces each ReportEvent on its "eventlog" channel, information
# events as trace:, errors as err:, which this test turns on and reads.
# Usage: synthese_event_log.sh SYNTHESE_EXE WORK_FOLDER
set -eu
synthese_exe=$1 work=$2
fixture=$(cd "$(dirname "$0")/../native/synthese/fixture/share" && pwd)
rm -rf "$work" && mkdir -p "$work"
cp -r "$fixture" "$work/share"
windows() { echo "Z:${1//\//\\}"; }

status=0
fail() { echo "FAIL: $*"; status=1; }
run() {  # name args...: runs Synthese.exe with the event log's trace; exit code in $code
    local name=$1
    shift
    code=0
    WINEDEBUG=-all,+eventlog timeout -s KILL 120 wine "$synthese_exe" "$@" </dev/null \
        >"$work/$name.out" 2>"$work/$name.trace" || code=$?
}
# The events of a run, one line each: its class (trace or err), a tab, its text, as UTF-8.
events() {
    python3 - "$work/$1.trace" <<'PY'
import re, sys
for line in open(sys.argv[1], encoding="latin-1"):
    m = re.search(r'(trace|err|warn):eventlog:ReportEventW L"(.*)"\s*$', line)
    if m:
        text = re.sub(r'\\([0-9a-f]{4})', lambda u: chr(int(u.group(1), 16)), m.group(2))
        print(m.group(1) + "\t" + text.replace('\\"', '"').replace('\\\\', '\\'))
PY
}
# What the run printed on a stream, as UTF-8 (a redirected stream without a console is in the OEM code page).
printed() { python3 -c 'import sys; print(open(sys.argv[1], "rb").read().decode("cp850").rstrip("\r\n"))' "$1"; }

run written "$(windows "$work/share")" "$(windows "$work/rapport")"
[ "$code" = 0 ] || fail "the report run: exit $code"
summary=$(printed "$work/written.out")
[[ $summary == "8 postes, "* ]] || fail "unexpected summary line: $summary"
[ "$(events written)" = "$(printf 'trace\t%s' "$summary")" ] || fail "report written: $(events written)"

run unreachable "$(windows "$work/absent")" "$(windows "$work/rapport")"
[ "$code" = 1 ] || fail "an unreachable share: exit $code"
message=$(grep -av ':eventlog:' "$work/unreachable.trace" | python3 -c 'import sys; print(sys.stdin.buffer.read().decode("cp850").strip())')
[ -n "$message" ] || fail "an unreachable share said nothing"
[ "$(events unreachable)" = "$(printf 'err\t%s (code de sortie 1)' "$message")" ] ||
    fail "an unreachable share: $(events unreachable)"

run usage
[ "$code" = 2 ] || fail "no folders: exit $code"
[ "$(events usage)" = "$(printf 'err\tdossier des inventaires et dossier du rapport manquants ; « synthese --help » donne l'"'"'usage (code de sortie 2)')" ] ||
    fail "no folders: $(events usage)"

run help --help
[ "$code" = 0 ] || fail "--help: exit $code"
[ -z "$(events help)" ] || fail "--help left an event: $(events help)"

[ "$status" -eq 0 ] && echo "one event a run: the summary line, or the failure and its exit code"
exit "$status"
