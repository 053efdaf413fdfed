#!/usr/bin/env bash
# Builds OUTDIR/synthese_<VERSION>_<arch>.deb around a built synthese: the program, its manual
# page, the defaults file, the sample rules, the systemd service, its timer and the generator of
# its mount dependencies, the mailing of the digest and of a failure (a script and its two units),
# the maintainer scripts.
# Its dependencies are those of the binary's own libraries.
#   packaging/build-deb.sh BINARY VERSION OUTDIR
set -euo pipefail
binary=$1 version=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
maintainer=${SYNTHESE_MAINTAINER:-"Recensement team <recensement@example.org>"}
when=${SOURCE_DATE_EPOCH:-$(date +%s)}
arch=$(dpkg --print-architecture)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/debian/synthese  # where dpkg-shlibdeps expects a package's files

install -D -m 0755 "$binary" "$root/usr/bin/synthese"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/synthese"
install -d "$root/usr/share/man/man8"
sed "s/@VERSION@/$version/" "$here/synthese.8" | gzip -9n > "$root/usr/share/man/man8/synthese.8.gz"
install -D -m 0644 "$here/synthese.default" "$root/etc/default/synthese"
install -D -m 0644 -t "$root/etc/synthese" "$here/regles/attendus.txt" "$here/regles/interdits.txt"
install -D -m 0755 "$here/synthese-montages" "$root/lib/systemd/system-generators/synthese-montages"
install -D -m 0644 -t "$root/lib/systemd/system" "$here/synthese.service" "$here/synthese.timer" \
    "$here/synthese-courriel-resume.service" "$here/synthese-courriel-echec.service"
install -D -m 0755 "$here/synthese-courriel" "$root/usr/lib/synthese/synthese-courriel"
install -D -m 0644 "$here/debian/copyright" "$root/usr/share/doc/synthese/copyright"
# The changelog says what each version changed; a version built without its entry is refused.
# SYNTHESE_CHANGELOG: another changelog, for a rebuild whose own entry stands above the package's.
changelog=${SYNTHESE_CHANGELOG:-$here/debian/changelog}
top=$(sed -n '1s/^synthese (\([^)]*\)).*/\1/p' "$changelog")
[ "$top" = "$version" ] || { echo "packaging/debian/changelog starts at $top, not at $version: add its entry" >&2; exit 1; }
sed "s/@MAINTAINER@/$maintainer/" "$changelog" | gzip -9n > "$root/usr/share/doc/synthese/changelog.gz"
# The guide to reading the report, with the pictures it shows.
install -m 0644 -t "$root/usr/share/doc/synthese" "$here/../docs/report.md" "$here/../docs/synthese.png" \
    "$here/../docs/synthese-titres.png" "$here/../docs/synthese-poste.png"

# dpkg-shlibdeps wants a source tree's control file to name the package, and the package's DEBIAN folder.
install -d "$root/DEBIAN"
printf 'Source: synthese\n\nPackage: synthese\nArchitecture: any\n' > "$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O debian/synthese/usr/bin/synthese | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "no dependency found for $binary" >&2; exit 1; }

install -m 0755 -t "$root/DEBIAN" "$here/debian/postinst" "$here/debian/prerm" "$here/debian/postrm"
install -m 0644 "$here/debian/conffiles" "$root/DEBIAN/conffiles"
(cd "$root" && find . -path ./DEBIAN -prune -o -path ./etc -prune -o -type f -printf '%P\0' |
    LC_ALL=C sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"
installed_size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@MAINTAINER@/$maintainer/" -e "s/@INSTALLED_SIZE@/$installed_size/" \
    -e "s/@DEPENDS@/$depends/" -e "s/^Architecture: .*/Architecture: $arch/" \
    "$here/debian/control" > "$root/DEBIAN/control"

find "$root" -exec touch -h -d "@$when" {} +
mkdir -p "$out"
dpkg-deb --root-owner-group -Zxz --build "$root" "$out/synthese_${version}_${arch}.deb" >/dev/null
echo "$out/synthese_${version}_${arch}.deb"
