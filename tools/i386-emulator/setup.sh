#!/usr/bin/env bash
# Lets a machine whose kernel runs no 32-bit code run the shipped PE32 under Wine, by
# emulating i386 in user mode. As root, on Debian 12:
#   tools/i386-emulator/setup.sh           set up (again), when the kernel does not run i386 code itself
#   tools/i386-emulator/setup.sh --remove  take the binfmt_misc entry, its boot file and the mends away
# Where the kernel runs i386 code it changes nothing. Run again, it changes only what is missing
# or out of date. Emulated runs are for correctness: their times say nothing of the PE32's speed.
#
# The parts, and why each is there:
# - qemu-user-static: runs i386 Linux programs on x86_64 (Wine's 32-bit loader, its helpers,
#   the i386 maintainer scripts of wine32:i386). Static, so it needs no i386 libraries itself.
# - One binfmt_misc entry, `recensement-i386`, for i386 ELF programs: the kernel then starts them
#   through the emulator. Flag F: the interpreter is opened once, now, so it is found from Wine's
#   own mount namespace or a chroot too.
# - i386_mends.so, an i386 library preloaded into every emulated process, with two mends of
#   qemu 7.2: without mmap_noreplace.c every Wine process start costs 75-90 s; without
#   thread_segments.c a process whose threads run at once dies now and then (the reasons are
#   in each file).
# - qemu_i386_launcher, the entry's interpreter: it hands the library to qemu (qemu -E), which an
#   entry cannot do by itself.
# - /etc/binfmt.d/recensement-i386.conf: the same entry again after a reboot (systemd-binfmt).
# - wine32:i386 last: its maintainer scripts run i386 code, which needs the entry first.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
name=recensement-i386
lib_dir=/usr/local/lib/$name
qemu=/usr/bin/qemu-i386-static
binfmt=/proc/sys/fs/binfmt_misc
boot_file=/etc/binfmt.d/$name.conf
# An i386 ELF executable or shared object (e_ident class 1, data 1, e_machine 3), as Debian's own
# qemu entry matches it.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
entry=":$name:M::$magic:$mask:$lib_dir/qemu_i386_launcher:F"

say() { printf 'i386 emulator: %s\n' "$*"; }
[ "$(id -u)" = 0 ] || { echo "i386 emulator: run as root" >&2; exit 1; }

unregister() {
    if [ -e "$binfmt/$name" ]; then echo -1 >"$binfmt/$name"; fi
}

if [ "${1:-}" = --remove ]; then
    unregister
    rm -f "$boot_file"
    rm -rf "$lib_dir"
    say "removed (wine32:i386 and qemu-user-static stay installed; the PE32's tests skip again)"
    exit 0
fi

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# binutils makes the probe of scripts/runs-32-bit-code.sh.
install_missing binutils

how=$("$here/../../scripts/runs-32-bit-code.sh" --how || true)
if [ "$how" = natively ]; then
    say "not needed: this kernel runs 32-bit code itself"
    exit 0
fi

# gcc and libc6-dev build the two parts.
install_missing qemu-user-static gcc libc6-dev

if [ ! -e "$binfmt/register" ]; then
    modprobe binfmt_misc 2>/dev/null || true
    mount -t binfmt_misc binfmt_misc "$binfmt"
fi
[ "$(cat "$binfmt/status")" = enabled ] || echo 1 >"$binfmt/status"

# Build both parts aside, and replace the installed ones only when they differ, so that a run
# that changes nothing leaves the registered entry alone.
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
# -nostdinc and no C library: see mmap_noreplace.c; no stack protector, whose guard needs one.
for mend in mmap_noreplace thread_segments; do
    gcc -m32 -O2 -fPIC -fno-stack-protector -fno-builtin -nostdinc -c "$here/$mend.c" -o "$build/$mend.o"
done
ld -m elf_i386 -shared -soname i386_mends.so -o "$build/i386_mends.so" "$build/mmap_noreplace.o" "$build/thread_segments.o"
gcc -O2 -static -DQEMU="\"$qemu\"" -DMEND="\"$lib_dir/i386_mends.so\"" \
    -o "$build/qemu_i386_launcher" "$here/qemu_i386_launcher.c"
changed=false
mkdir -p "$lib_dir"
for part in i386_mends.so qemu_i386_launcher; do
    if ! cmp -s "$build/$part" "$lib_dir/$part"; then
        install -m 755 "$build/$part" "$lib_dir/$part.new"
        mv -f "$lib_dir/$part.new" "$lib_dir/$part"
        changed=true
    fi
done

# The newest matching entry is the one the kernel uses: registered again when it is missing, when
# the launcher changed (flag F holds the old file open), or when i386 programs start through
# another entry (qemu-user-static's own, without the mends, registered after ours).
how=$("$here/../../scripts/runs-32-bit-code.sh" --how || true)
if $changed || [[ $how != *i386_mends* ]]; then
    unregister
    printf '%s\n' "$entry" >"$binfmt/register"
    say "registered binfmt_misc entry $name -> $lib_dir/qemu_i386_launcher"
fi
# The library had one mend, and another name, before.
rm -f "$lib_dir/mmap_noreplace.so"
mkdir -p "$(dirname "$boot_file")"
printf '# i386 programs through qemu with its mends: see the Recensement sources, tools/i386-emulator/setup.sh\n%s\n' \
    "$entry" >"$boot_file.new"
mv -f "$boot_file.new" "$boot_file"

how=$("$here/../../scripts/runs-32-bit-code.sh" --how) || { echo "i386 emulator: set up, but $how" >&2; exit 1; }
[[ $how == *i386_mends* ]] || { echo "i386 emulator: set up, but i386 programs run $how" >&2; exit 1; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
install_missing wine32:i386
say "i386 programs run $how"
