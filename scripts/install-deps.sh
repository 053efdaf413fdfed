#!/usr/bin/env bash
# Installs, as root on Debian 12, the packages and npm modules the build and the tests need, when missing.
set -euo pipefail

packages=(
    cmake g++ make googletest
    clang libclang-rt-14-dev
    g++-mingw-w64-i686 g++-mingw-w64-x86-64
    wine wine64
    xvfb xauth xdotool x11-apps imagemagick
    chromium
    fuse3 libfuse3-dev
    python3-pefile
    dpkg-dev lintian man-db groff-base systemd zip unzip libxml2-utils bsdutils python3 mmdebstrap
    # Debian's plain mail reader (GNU's mail), which the mail test reads the digest back with.
    mailutils
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The package mails the digest through the system's sendmail: its test delivers to a local mailbox
# through a real mail transport agent. When the machine has none, the small one that needs no daemon.
if [ ! -e /usr/sbin/sendmail ]; then
    echo "Installing: dma"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends dma >/dev/null
fi

# The shipped exe is a PE32: Wine's 32-bit loader lets it run under WoW64 in a 64-bit prefix, as on
# 64-bit Windows. Where the kernel runs no 32-bit code, an i386 emulator set up first runs that loader
# (slowly, so for correctness only): the PE32's tests run on every machine.
how=$("$(dirname "$0")/runs-32-bit-code.sh" --how || true)
if [ "$how" != natively ] && ! "$(dirname "$0")/../tools/i386-emulator/setup.sh"; then
    echo "The i386 emulator could not be set up; the tests of the PE32 build will be skipped."
fi
if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
    if reason=$("$(dirname "$0")/runs-32-bit-code.sh"); then
        echo "Installing: wine32:i386"
        export DEBIAN_FRONTEND=noninteractive
        dpkg --add-architecture i386
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends wine32:i386 >/dev/null
    else
        echo "Not installing wine32:i386: $reason; the tests of the PE32 build will be skipped."
    fi
fi

# The browser tests drive that Chromium with puppeteer-core, at the version the lock file pins.
# Node.js comes with the machine; Debian's own is the fallback.
if ! command -v npm >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi
browser_tests="$(dirname "$0")/../tests/browser"
if [ ! "$browser_tests/node_modules/.package-lock.json" -nt "$browser_tests/package-lock.json" ]; then
    (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
