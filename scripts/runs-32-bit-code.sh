#!/usr/bin/env bash
# Exits 0 if this machine runs 32-bit x86 code; otherwise prints why not and exits 1.
# With --wine, Wine's 32-bit loader must be there and run too (the PE32 exes need it).
# With --how, says on success how: "natively" (the kernel itself) or "emulated (the interpreter
# binfmt_misc hands i386 programs to)", as set up by tools/i386-emulator/setup.sh.
# The kernel is asked the only sure way: a tiny i386 program made on the spot must run.
set -u
wine=false how=false
for option in "$@"; do
    case $option in
        --wine) wine=true ;;
        --how) how=true ;;
        *) echo "usage: $0 [--wine] [--how]" >&2; exit 2 ;;
    esac
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Exits with 42; given an argument, sleeps a second first, long enough to be seen running.
cat >"$dir/exit42.s" <<'ASM'
.globl _start
_start:
    cmpl $1, (%esp)
    je 1f
    movl $162, %eax
    movl $delay, %ebx
    xorl %ecx, %ecx
    int $0x80
1:  movl $1, %eax
    movl $42, %ebx
    int $0x80
.data
delay: .long 1, 0
ASM
if ! as --32 -o "$dir/exit42.o" "$dir/exit42.s" 2>/dev/null || ! ld -m elf_i386 -o "$dir/exit42" "$dir/exit42.o" 2>/dev/null; then
    echo "cannot tell whether this machine runs 32-bit code: as --32 or ld -m elf_i386 failed"
    exit 1
fi
if $how; then
    # binfmt_misc is asked before the kernel's own ELF loader: what runs is what the process's
    # executable is, the program itself or an emulator. Seen from outside, as an emulator tells its
    # guest its own name.
    shell=$(readlink /proc/$$/exe)
    "$dir/exit42" wait 2>/dev/null &
    pid=$!
    running=''
    for _ in $(seq 100); do
        exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || break
        if [ "$exe" = "$dir/exit42" ] || [[ $exe == *qemu* ]]; then
            running=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)
            break
        fi
        [ "$exe" = "$shell" ] || running=$exe
        sleep 0.02
    done
    wait "$pid"
    status=$?
else
    "$dir/exit42" 2>/dev/null
    status=$?
fi
if [ $status -ne 42 ]; then
    echo "this kernel does not run 32-bit code (a static i386 program would not start)"
    exit 1
fi

if $wine; then
    loader=/usr/lib/wine/wine
    if [ ! -x "$loader" ]; then
        echo "Wine's 32-bit loader ($loader, package wine32:i386) is not installed: scripts/install-deps.sh adds it"
        exit 1
    fi
    if ! "$loader" --version >/dev/null 2>&1; then
        echo "Wine's 32-bit loader ($loader) is installed but does not run"
        exit 1
    fi
fi
if $how; then
    case $running in
        "$dir/exit42"*) echo natively ;;
        *) echo "emulated (${running%"$dir/exit42"*})" | sed 's/ )$/)/' ;;
    esac
fi
exit 0
