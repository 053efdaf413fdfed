#!/usr/bin/env bash
# The exe must be a GUI program of the expected format that needs nothing but Windows' own DLLs.
set -eu
exe=$1 objdump=$2 format=$3
headers=$("$objdump" -p "$exe")

grep -q "file format $format" <<<"$headers" || { echo "not $format"; exit 1; }
grep -Eq '^Subsystem\s+0+2\s' <<<"$headers" || { echo "not a GUI subsystem exe"; exit 1; }

system_dlls='^(kernel32|user32|gdi32|advapi32|comctl32|msvcrt|shell32|ole32)\.dll$'
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
echo "imports: $(echo $imports)"
foreign=$(grep -Ev "$system_dlls" <<<"$imports" || true)
[ -z "$foreign" ] || { echo "imports a DLL that Windows does not ship: $foreign"; exit 1; }
