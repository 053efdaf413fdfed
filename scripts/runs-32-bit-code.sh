#!/usr/bin/env bash
# Exits 0 if this machine runs 32-bit x86 code; otherwise prints why not and exits 1.
# With --wine, Wine's 32-bit loader must be there and run too (the PE32 exes need it).
# The kernel is asked the only sure way: a tiny i386 program made on the spot must run.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf '.globl _start\n_start:\n movl $1, %%eax\n movl $42, %%ebx\n int $0x80\n' >"$dir/exit42.s"
if ! as --32 -o "$dir/exit42.o" "$dir/exit42.s" 2>/dev/null || ! ld -m elf_i386 -o "$dir/exit42" "$dir/exit42.o" 2>/dev/null; then
    echo "cannot tell whether this machine runs 32-bit code: as --32 or ld -m elf_i386 failed"
    exit 1
fi
"$dir/exit42" 2>/dev/null
if [ $? -ne 42 ]; then
    echo "this kernel does not run 32-bit code (a static i386 program would not start)"
    exit 1
fi

if [ "${1:-}" = --wine ]; then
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
exit 0
