#!/usr/bin/env bash
# The Debian package's life on a server, in a throwaway Debian root of this machine's release (a
# chroot: installing here would change the machine): installed with apt, shipped with its timer
# disabled; the timer enabled as the administrator does, a report written as the service writes
# it; upgraded to a rebuilt package, the timer still enabled and the administrator's settings
# kept; purged, after which nothing of it is left but what the documents say stays (the account,
# /var/lib/synthese with the report); reinstalled, the timer disabled again.
#   deb_install.sh BINARY VERSION FIXTURE_SHARE
# Needs root. The root's base (minbase and adduser, some 170 MB) is made once with mmdebstrap from
# this machine's own apt sources, and kept in ~/.cache/recensement/ for a month.
set -euo pipefail
binary=$1 version=$2 fixture_share=$3
sources=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: a chroot needs root"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The base root, this machine's release from this machine's Debian sources.
. /etc/os-release
cache=${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/recensement
base=$cache/racine-$VERSION_CODENAME-$(dpkg --print-architecture).tar
if [ -z "$(find "$base" -mtime -30 2>/dev/null)" ]; then
    mkdir -p "$cache"
    mapfile -t apt_sources < <(grep -lE '/debian(-security)?/?([[:space:]]|$)' /etc/apt/sources.list \
        /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    [ ${#apt_sources[@]} -gt 0 ] || { echo "no Debian apt source on this machine"; exit 1; }
    mmdebstrap --quiet --variant=minbase --include=adduser "$VERSION_CODENAME" "$base.$$.tar" \
        "${apt_sources[@]}" >"$work/mmdebstrap.log" 2>&1 || { cat "$work/mmdebstrap.log"; rm -f "$base.$$.tar"; exit 1; }
    mv "$base.$$.tar" "$base"
fi
root=$work/root
mkdir "$root"
tar -xf "$base" -C "$root"

# Two builds of the same program: the package, and a rebuilt one of a later version.
first=$("$sources/packaging/build-deb.sh" "$binary" "$version" "$work/first")
# The rebuilt one is a later version, with its entry first in its changelog, as a real upgrade's.
{
    printf 'synthese (%s) unstable; urgency=medium\n\n  * Rebuilt, to check an upgrade.\n\n -- @MAINTAINER@  %s\n\n' \
        "$version+reconstruit" "$(date -R)"
    cat "$sources/packaging/debian/changelog"
} >"$work/changelog"
later=$(SYNTHESE_CHANGELOG=$work/changelog "$sources/packaging/build-deb.sh" "$binary" "$version+reconstruit" "$work/later")
cp "$first" "$root/tmp/premier.deb"
cp "$later" "$root/tmp/suivant.deb"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
apt_get() { in_root apt-get -y -q -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "$@" >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get $*"; }; }
timer_state() { systemctl --root="$root" is-enabled synthese.timer 2>/dev/null || true; }
# Every path of the root but apt's and dpkg's own records, caches and logs.
paths() {
    (cd "$root" && find . -xdev \( -path ./var/lib/dpkg -o -path ./var/lib/apt -o -path ./var/cache \
        -o -path ./var/log -o -path ./tmp -o -path ./proc -o -path ./run \) -prune -o -print) | LC_ALL=C sort
}
paths >"$work/before"

# Installed: the account, the sample rules, the timer disabled.
apt_get install /tmp/premier.deb
in_root getent passwd synthese >/dev/null || fail "no account synthese"
for file in etc/synthese/attendus.txt etc/synthese/interdits.txt lib/systemd/system-generators/synthese-montages; do
    [ -f "$root/$file" ] || fail "missing /$file"
done
[ "$(timer_state)" = disabled ] || fail "a first install leaves the timer $(timer_state)"

# Set up as the documents say: the folders, the rules, the timer enabled.
mkdir -p "$root/srv/inventaires"
cp -r "$fixture_share/." "$root/srv/inventaires/"
sed -i -e 's|^SYNTHESE_INVENTAIRES=.*|SYNTHESE_INVENTAIRES=/srv/inventaires|' \
       -e 's|^SYNTHESE_OPTIONS=.*|SYNTHESE_OPTIONS=--attendus /etc/synthese/attendus.txt --interdits /etc/synthese/interdits.txt|' \
    "$root/etc/default/synthese"
systemctl --root="$root" enable synthese.timer >/dev/null 2>&1 || fail "systemctl enable"
[ "$(timer_state)" = enabled ] || fail "enabled, the timer is $(timer_state)"

# The generator names both folders, as systemd would run it.
in_root /lib/systemd/system-generators/synthese-montages /run/generateur /run/generateur /run/generateur ||
    fail "the generator failed"
mounts=$(cat "$root/run/generateur/synthese.service.d/montages.conf" 2>/dev/null || true)
grep -qx 'RequiresMountsFor="/srv/inventaires" "/var/lib/synthese/rapport"' <<<"$mounts" ||
    fail "the generator wrote: $mounts"

# A run as the service runs it: its account, its state folder, the sample rules (no rule in them).
install -d -o "$(in_root id -u synthese)" -g "$(in_root id -g synthese)" "$root/var/lib/synthese"
summary=$(chroot --userspec=synthese:synthese "$root" /usr/bin/synthese --attendus /etc/synthese/attendus.txt \
    --interdits /etc/synthese/interdits.txt /srv/inventaires /var/lib/synthese/rapport 2>"$work/run.err") ||
    { cat "$work/run.err"; fail "the run as synthese"; }
[[ $summary =~ ^[1-9][0-9]*\ postes, ]] || fail "summary: $summary"
[ -f "$root/var/lib/synthese/rapport/synthese.html" ] || fail "no report written"

# Upgraded to the rebuilt package: still enabled, the settings kept.
apt_get install /tmp/suivant.deb
[ "$(in_root dpkg-query -W -f='${Version}' synthese)" = "$version+reconstruit" ] || fail "not upgraded"
[ "$(timer_state)" = enabled ] || fail "upgraded, the timer is $(timer_state)"
grep -qx 'SYNTHESE_INVENTAIRES=/srv/inventaires' "$root/etc/default/synthese" || fail "the upgrade lost the settings"

# Purged: nothing left but the account and /var/lib/synthese with the report.
apt_get purge synthese
in_root getent passwd synthese >/dev/null || fail "the purge removed the account"
[ -f "$root/var/lib/synthese/rapport/synthese.html" ] || fail "the purge removed the report"
paths >"$work/after"
# What stays: the report, the account (and the backups of the account files adduser made), and
# the test's own inventory folder.
left=$(comm -13 "$work/before" "$work/after" |
    grep -vE '^\./(var/lib/synthese|srv/inventaires)(/|$)|^\./etc/(passwd|group|shadow|gshadow)-$' || true)
[ -z "$left" ] || fail "left after the purge: $(tr '\n' ' ' <<<"$left")"
gone=$(comm -23 "$work/before" "$work/after")
[ -z "$gone" ] || fail "gone after the purge: $(tr '\n' ' ' <<<"$gone")"
links=$(find "$root/etc/systemd" -name 'synthese*' 2>/dev/null)
[ -z "$links" ] || fail "links left: $links"

# Reinstalled after the purge: shipped disabled again.
apt_get install /tmp/suivant.deb
[ "$(timer_state)" = disabled ] || fail "reinstalled after a purge, the timer is $(timer_state)"

[ "$failures" -eq 0 ] || exit 1
echo "package installed, upgraded, purged and reinstalled in a chroot"
