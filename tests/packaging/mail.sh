#!/usr/bin/env bash
# The package's mail, through the machine's real mail transport agent to root's local mailbox:
# the digest of a real run arrives whole (subject and text in UTF-8), only to the recipients that
# are plain addresses (an option or a header slipped into the setting is left out, and said), and
# a failure is mailed too. Needs root and a sendmail (scripts/install-deps.sh installs dma): skipped
# otherwise.
set -euo pipefail
binary=$1 fixture_share=$2
sources=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" -eq 0 ] && [ -x /usr/sbin/sendmail ] || { echo "needs root and /usr/sbin/sendmail: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
mailbox=/var/mail/root

cp -r "$fixture_share" "$work/share"
"$binary" "$work/share" "$work/rapport" >/dev/null 2>&1
before=$(python3 -c 'import mailbox,sys; print(len(mailbox.mbox(sys.argv[1])))' "$mailbox" 2>/dev/null || echo 0)

SYNTHESE_RAPPORT=$work/rapport SYNTHESE_COURRIEL="root, -oQ$work/q;bad@x.org>Bcc:evil@x.org" \
    "$sources/packaging/synthese-courriel" resume 2>"$work/err" || fail "resume: exit $?"
grep -q "destinataire ignoré, ce n'est pas une adresse : « -oQ$work/q »" "$work/err" || fail "the option is not said: $(cat "$work/err")"
grep -q "« bad@x.org>Bcc:evil@x.org »" "$work/err" || fail "the header is not said: $(cat "$work/err")"
SYNTHESE_COURRIEL="root" "$sources/packaging/synthese-courriel" echec 2>>"$work/err" || fail "echec: exit $?"
SYNTHESE_COURRIEL="" "$sources/packaging/synthese-courriel" resume || fail "no recipient: exit $?"

# The two messages as they were delivered (the agent may deliver a moment later).
python3 - "$mailbox" "$before" "$work/rapport/resume.txt" "$(hostname)" <<'PY' || fail "delivered mail"
import email.header, mailbox, sys, time
path, before, digest, host = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
for _ in range(100):
    messages = list(mailbox.mbox(path))[before:]
    if len(messages) >= 2:
        break
    time.sleep(0.1)
assert len(messages) == 2, f"{len(messages)} new messages"
subject = lambda m: str(email.header.make_header(email.header.decode_header(m["Subject"])))
resume, failure = messages
assert subject(resume) == f"Synthèse des inventaires sur {host}", subject(resume)
assert resume["To"] == "root", resume["To"]
assert "Bcc" not in resume and "evil" not in str(resume), "an injected header went through"
body = resume.get_payload(decode=True).decode("utf-8")
expected = open(digest, encoding="utf-8").read().replace("\r\n", "\n")
assert body == expected, body
assert body.startswith("Synthèse des inventaires du ") and "Le rapport : " in body, body
assert subject(failure) == f"Échec de la synthèse des inventaires sur {host}", subject(failure)
assert "a échoué le " in failure.get_payload(decode=True).decode("utf-8")
PY
[ ! -e "$work/q" ] || fail "sendmail took an option from the setting"

[ "$failures" -eq 0 ] || exit 1
echo "mail delivered and checked"
