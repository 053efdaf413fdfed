#!/usr/bin/env bash
# The Debian package of synthese, built from this build's binary: its files and fields, the
# packaged binary run on the fixture share beside the built one (and with the sample rules), the
# generator of the service's mount dependencies, its manual page rendered without a warning and
# without a line that starts with French punctuation, lintian without an error or a hardening
# tag, and its systemd units verified with the generator's drop-in.
set -euo pipefail
binary=$1 version=$2 fixture_share=$3
sources=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

deb=$("$sources/packaging/build-deb.sh" "$binary" "$version" "$work/out" 2>"$work/build.err") ||
    { cat "$work/build.err"; exit 1; }
[ "$(basename "$deb")" = "synthese_${version}_$(dpkg --print-architecture).deb" ] || fail "named $deb"

# Files and fields.
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
for file in usr/bin/synthese usr/share/man/man8/synthese.8.gz etc/default/synthese \
            etc/synthese/attendus.txt etc/synthese/interdits.txt lib/systemd/system-generators/synthese-montages \
            lib/systemd/system/synthese.service lib/systemd/system/synthese.timer usr/share/doc/synthese/copyright \
            lib/systemd/system/synthese-courriel-resume.service lib/systemd/system/synthese-courriel-echec.service \
            usr/lib/synthese/synthese-courriel usr/share/doc/synthese/report.md usr/share/doc/synthese/synthese.png; do
    [ -f "$work/root/$file" ] || fail "missing /$file"
done
# The changelog: an entry for this version, in Debian's format (dpkg-parsechangelog reads it).
zcat "$work/root/usr/share/doc/synthese/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || fail "the changelog's version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Date | LC_ALL=C date -f - -u +%Y)" -ge 2026 ] ||
    fail "the changelog's date"
grep -q '^  \* ' "$work/changelog" && ! grep -q '^  \* Version ' "$work/changelog" || fail "the changelog says nothing"
# The binary as hardened as Debian builds its own: full RELRO, bound now, checked buffer calls.
readelf -d "$work/root/usr/bin/synthese" | grep -q 'BIND_NOW' || fail "the binary is not bound now"
readelf -lW "$work/root/usr/bin/synthese" | grep -q 'GNU_RELRO' || fail "the binary has no RELRO"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
# A mail transport agent recommended, never shipped.
[ "$(dpkg-deb -f "$deb" Recommends)" = "default-mta | mail-transport-agent" ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
[ -x "$work/root/usr/lib/synthese/synthese-courriel" ] || fail "synthese-courriel is not executable"
for file in /etc/default/synthese /etc/synthese/attendus.txt /etc/synthese/interdits.txt; do
    grep -qx "$file" "$work/control/conffiles" || fail "$file is no conffile"
done
# Every library the binary loads comes from a package the control file depends on.
depends=$(dpkg-deb -f "$deb" Depends)
for library in $(ldd "$binary" | awk '/=> \// { print $3 }'); do
    owner=$(dpkg -S "$(readlink -f "$library")" 2>/dev/null || dpkg -S "$library" 2>/dev/null | head -1)
    package=${owner%%:*}
    grep -q "\b$package\b" <<<"$depends" || fail "$library ($package) not in Depends: $depends"
done

# The packaged binary does what the built one does, on the fixture share.
packaged=$work/root/usr/bin/synthese
[ "$("$packaged" --version)" = "synthese $version" ] || fail "--version: $("$packaged" --version)"
cp -r "$fixture_share" "$work/share"
summary_built=$("$binary" "$work/share" "$work/built" 2>/dev/null)
summary_packaged=$("$packaged" "$work/share" "$work/packaged" 2>/dev/null) || fail "packaged run: exit $?"
[[ $summary_packaged =~ ^[1-9][0-9]*\ postes, ]] || fail "summary: $summary_packaged"
[ "$summary_packaged" = "$summary_built" ] || fail "summaries differ: $summary_packaged / $summary_built"
for file in programmes.csv postes.csv titres.csv; do
    cmp -s "$work/built/$file" "$work/packaged/$file" || fail "$file differs from the built binary's"
done
# The sample rules hold no rule: named in the options, they change nothing.
"$packaged" --attendus "$work/root/etc/synthese/attendus.txt" --interdits "$work/root/etc/synthese/interdits.txt" \
    "$work/share" "$work/rules" >/dev/null 2>"$work/rules.err" || { cat "$work/rules.err"; fail "the sample rules refused"; }
cmp -s "$work/packaged/ecarts.csv" "$work/rules/ecarts.csv" || fail "the sample rules hold a rule"

# The generator of the mount dependencies, on folders with a blank and a percent sign (quoted and
# escaped for systemd), and on a defaults file that names no absolute folder (no drop-in).
printf 'SYNTHESE_INVENTAIRES="/srv/partage des postes/recensement"\n  SYNTHESE_RAPPORT=/mnt/rapports%%\nSYNTHESE_OPTIONS=--strict\n' \
    >"$work/defaults"
SYNTHESE_DEFAUTS=$work/defaults "$work/root/lib/systemd/system-generators/synthese-montages" "$work/generated" ||
    fail "the generator failed"
grep -qx 'RequiresMountsFor="/srv/partage des postes/recensement" "/mnt/rapports%%"' \
    "$work/generated/synthese.service.d/montages.conf" || fail "the generator wrote: $(cat "$work/generated/synthese.service.d/montages.conf")"
printf 'SYNTHESE_INVENTAIRES=\nSYNTHESE_RAPPORT=rapport\n' >"$work/defaults"
SYNTHESE_DEFAUTS=$work/defaults "$work/root/lib/systemd/system-generators/synthese-montages" "$work/none" ||
    fail "the generator failed on empty folders"
[ ! -e "$work/none/synthese.service.d" ] || fail "a drop-in for no absolute folder"

# The manual page, rendered as man shows it, without a warning.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$work/root/usr/share/man/man8/synthese.8.gz" 2>&1 >"$work/page")
[ -z "$warnings" ] || fail "man warns: $warnings"
# A French space before ":" ";" "?" "!" and inside guillemets is unbreakable: at no width does a
# line start with one of them, or end on an opening guillemet.
for width in $(seq 60 100); do
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=$width man -E UTF-8 -l "$work/root/usr/share/man/man8/synthese.8.gz" \
        2>/dev/null | grep -nE '^ +[:;?!»]|« *$' | sed "s/^/at $width columns: /" || true
done >"$work/punctuation"
[ ! -s "$work/punctuation" ] || { cat "$work/punctuation"; fail "French punctuation starts a line of the manual page"; }
for section in NOM SYNOPSIS DESCRIPTION OPTIONS RÈGLES FICHIERS SERVICE "CODE DE SORTIE" EXEMPLES; do
    grep -q "^$section" "$work/page" || fail "the manual page has no $section"
done

# lintian: no error and no hardening tag, whatever its level (warnings, notes and infos are shown).
lintian --display-info "$deb" >"$work/lintian" 2>/dev/null || true
cat "$work/lintian"
! grep -q '^E:' "$work/lintian" || fail "lintian reports errors"
! grep -q ' hardening-' "$work/lintian" || fail "lintian reports hardening tags: $(grep ' hardening-' "$work/lintian")"

# The units as the unpacked package installs them, beside the system's own units (for the targets
# they name): offline, in a root of their own, since this machine's PID 1 need not be systemd.
mkdir -p "$work/root/lib/systemd/system" "$work/root/etc/systemd/system"
cp -an /lib/systemd/system/. "$work/root/lib/systemd/system/"
# With the drop-in the generator wrote above.
cp -r "$work/generated/synthese.service.d" "$work/root/etc/systemd/system/"
if ! systemd-analyze verify --man=no --root="$work/root" \
        /lib/systemd/system/synthese.service /lib/systemd/system/synthese.timer \
        /lib/systemd/system/synthese-courriel-resume.service /lib/systemd/system/synthese-courriel-echec.service \
        >"$work/verify" 2>&1 ||
        [ -s "$work/verify" ]; then
    cat "$work/verify"
    fail "systemd-analyze verify"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") checked"
