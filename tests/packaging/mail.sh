#!/usr/bin/env bash
# The package's mail, through the machine's real mail transport agent to root's local mailbox:
# the digest of a real run arrives whole (the subject in RFC 2047 words of at most 75 characters,
# the text as 8-bit UTF-8 in lines a mail may carry) and reads as words in Debian's plain mail
# reader (mailutils' mail), only to the recipients that are plain addresses (an option or a header
# slipped into the setting is left out, and said), and a failure is mailed too. Needs root and a
# sendmail (scripts/install-deps.sh installs dma): skipped otherwise.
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
# The next run finds a program whose name makes a digest line longer than a mail line may be.
long_name="Suite $(printf 'é%.0s' $(seq 700)) 2.0"
printf '%s;x\r\n' "$long_name" >>"$work/share/PC-ATELIER.csv"  # a UTF-8 inventory
address='\\srv-fichiers01\Ressource\rapport\synthèse.html'  # as its readers open it
"$binary" --adresse-rapport "$address" "$work/share" "$work/rapport" >/dev/null 2>&1
grep -q "Suite éééééééééé" "$work/rapport/resume.txt" || fail "the long name is not in the digest"
# The digest cuts each name at 120 characters, so no line of the share makes one too long for a
# mail; the mail does not count on it: a digest line longer than a mail line may hold is cut too.
printf '  %s\r\n' "$(printf 'é%.0s' $(seq 700))" >>"$work/rapport/resume.txt"
# A server whose name is long, as a domain's names are: the subject must still keep to the mail standards.
server=srv-fichiers01.direction-des-services-informatiques.mairie.example.org
mkdir "$work/bin"
printf '#!/bin/sh\necho %s\n' "$server" >"$work/bin/hostname"
chmod +x "$work/bin/hostname"
before=$(python3 -c 'import mailbox,sys; print(len(mailbox.mbox(sys.argv[1])))' "$mailbox" 2>/dev/null || echo 0)

PATH=$work/bin:$PATH SYNTHESE_RAPPORT=$work/rapport SYNTHESE_COURRIEL="root, -oQ$work/q;bad@x.org>Bcc:evil@x.org" \
    "$sources/packaging/synthese-courriel" resume 2>"$work/err" || fail "resume: exit $?"
grep -q "destinataire ignoré, ce n'est pas une adresse : « -oQ$work/q »" "$work/err" || fail "the option is not said: $(cat "$work/err")"
grep -q "« bad@x.org>Bcc:evil@x.org »" "$work/err" || fail "the header is not said: $(cat "$work/err")"
# The failure: a run with a wrong option, as systemd would have kept it. No systemd runs here, so
# systemctl and journalctl are stand-ins that answer as systemd's do: the failed run's invocation,
# and a journal that holds earlier runs' lines under the unit too.
"$binary" --jours 0 "$work/share" "$work/rapport" 2>"$work/run.err" >/dev/null && fail "a wrong option went through"
invocation=0123456789abcdef0123456789abcdef
cat >"$work/bin/systemctl" <<SH
#!/bin/sh
case "\$*" in
"show -P ExecMainStatus synthese.service") echo 2 ;;
"show -P InvocationID synthese.service") echo $invocation ;;
*) exit 1 ;;
esac
SH
cat >"$work/bin/journalctl" <<SH
#!/bin/sh
case "\$1" in
_SYSTEMD_INVOCATION_ID=$invocation) cat "$work/run.err" ;;
*) echo "8 postes, 13 programmes distincts (une synthèse réussie plus tôt)" ;;
esac
SH
chmod +x "$work/bin/systemctl" "$work/bin/journalctl"
PATH=$work/bin:$PATH SYNTHESE_COURRIEL="root" SYNTHESE_ADRESSE_RAPPORT="$address" \
    "$sources/packaging/synthese-courriel" echec 2>>"$work/err" ||
    fail "echec: exit $?"
SYNTHESE_COURRIEL="" "$sources/packaging/synthese-courriel" resume || fail "no recipient: exit $?"

# The two messages as they were delivered (the agent may deliver a moment later).
python3 - "$mailbox" "$before" "$work/rapport" "$server" "$work/lus.mbox" "$work/run.err" "$invocation" "$address" <<'PY' ||
import email.header, mailbox, re, sys, time
path, before, report, server, copy, run_err, invocation, address = sys.argv[1], int(sys.argv[2]), *sys.argv[3:]
digest = report + "/resume.txt"
for _ in range(100):
    messages = list(mailbox.mbox(path))[before:]
    if len(messages) >= 2:
        break
    time.sleep(0.1)
assert len(messages) == 2, f"{len(messages)} new messages"
subject = lambda m: str(email.header.make_header(email.header.decode_header(m["Subject"])))
resume, failure = messages
# The subject is objet.txt's line and the server's name, in encoded words of at most 75 characters.
line = open(report + "/objet.txt", encoding="utf-8").read().rstrip("\r\n")
assert re.fullmatch(r"Synthèse des inventaires du \d{4}-\d\d-\d\d : \d+ changements?, \d+ postes? silencieux", line), line
assert subject(resume) == f"{line} ({server})", subject(resume)
raw = resume.as_bytes().decode("ascii", "replace")
words = re.findall(r"=\?[^?]+\?[BbQq]\?[^?]*\?=", raw.split("\n\n", 1)[0])
assert words and all(len(word) <= 75 for word in words), words
assert all(len(l) <= 78 for l in raw.split("\n\n", 1)[0].split("\n") if l.startswith(("Subject:", " =?"))), raw
assert resume["To"] == "root", resume["To"]
assert "Bcc" not in resume and "evil" not in str(resume), "an injected header went through"
# The text travels as 8-bit UTF-8, no line over the 998 bytes a mail line may hold, the long one cut
# between two characters.
assert resume["Content-Transfer-Encoding"] == "8bit", resume["Content-Transfer-Encoding"]
payload = resume.get_payload(decode=True)
assert all(len(l) <= 998 for l in payload.split(b"\n")), max(map(len, payload.split(b"\n")))
body = payload.decode("utf-8")
expected = open(digest, encoding="utf-8").read().replace("\r\n", "\n")
def cut(text):
    lines = []
    for whole in text.split("\n"):
        data = whole.encode()
        while len(data) > 990:
            n = 990
            while data[n] & 0xC0 == 0x80:
                n -= 1
            lines.append(data[:n].decode()); data = data[n:]
        lines.append(data.decode())
    return "\n".join(lines)
assert body == cut(expected), body
assert body != expected, "the long line was not cut"
assert f"\nLe rapport : {address}\n" in body, body  # the page as its readers open it, not the server's folder
assert body.startswith("Synthèse des inventaires du ") and "Le rapport : " in body, body
assert subject(failure) == f"Échec de la synthèse des inventaires sur {server}", subject(failure)
# The cause on top: the failed run's own line, one line that points to --help, and nothing of earlier runs.
text = failure.get_payload(decode=True).decode("utf-8").split("\n")
cause = open(run_err, encoding="utf-8").read().rstrip("\n")
assert "\n" not in cause and cause.endswith("« synthese --help » donne l'usage"), cause
assert text[0].startswith(f"La synthèse des inventaires sur {server} a échoué le ") and "(code de sortie 2)" in text[0], text
assert text[1:3] == [f"Ce qu'elle a écrit (journalctl _SYSTEMD_INVOCATION_ID={invocation}) :", cause], text
assert "plus tôt" not in "\n".join(text), text
assert f"Le rapport : {address}" in text, text
# A copy for the plain mail reader, which may mark what it reads: root's mailbox stays as it was.
out = mailbox.mbox(copy)
out.add(resume)
out.flush()
PY
    fail "delivered mail"
# Debian's plain mail reader (mailutils) shows the subject decoded and the digest's words as words.
shown=$(printf 'headers\nprint 1\nquit\n' | LC_ALL=C.UTF-8 mail -N -f "$work/lus.mbox" 2>&1) || fail "mail: $shown"
subject_line=$(tr -d '\r' <"$work/rapport/objet.txt")
grep -qF "Subject: $subject_line ($server)" <<<"$shown" || fail "mail does not show the subject decoded: $shown"
while IFS= read -r line; do
    [ -z "$line" ] || [ ${#line} -gt 200 ] || grep -qF -- "$line" <<<"$shown" || fail "mail does not show « $line »"
done < <(tr -d '\r' <"$work/rapport/resume.txt")
[ ! -e "$work/q" ] || fail "sendmail took an option from the setting"

[ "$failures" -eq 0 ] || exit 1
echo "mail delivered and checked"
