#!/usr/bin/env bash
# The exe must be a program of the expected format and subsystem (gui, the default, or console) that
# needs nothing but Windows' own DLLs; the GUI one also carries its version resource and manifest.
set -eu
exe=$1 objdump=$2 format=$3 subsystem=${4:-gui}
headers=$("$objdump" -p "$exe")

grep -q "file format $format" <<<"$headers" || { echo "not $format"; exit 1; }
code=$([ "$subsystem" = console ] && echo 3 || echo 2)
grep -Eq "^Subsystem\s+0+$code\s" <<<"$headers" || { echo "not a $subsystem subsystem exe"; exit 1; }

system_dlls='^(kernel32|user32|gdi32|advapi32|comctl32|msvcrt|shell32|ole32)\.dll$'
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
echo "imports: $(echo $imports)"
foreign=$(grep -Ev "$system_dlls" <<<"$imports" || true)
[ -z "$foreign" ] || { echo "imports a DLL that Windows does not ship: $foreign"; exit 1; }
[ "$subsystem" = gui ] || exit 0

# Version 1.0.0.0, French (France), code page 1252; and the manifest.
strings_utf16=$(strings -el "$exe")
for wanted in 040C04E4 FileVersion ProductVersion 1.0.0.0; do
    grep -qx "$wanted" <<<"$strings_utf16" || { echo "version resource lacks $wanted"; exit 1; }
done
# The version resource (type 16) stored under French (France), 040C: the entry that
# follows the language table below the type's entry in the resource directory.
version_language=$(awk '/^[0-9a-f]+   Entry: ID: / { inVersion = ($4 == "0x000010,") }
                        inVersion && /Language Table/ { getline; sub(",", "", $4); print $4; exit }' <<<"$headers")
[ "$version_language" = 0x00040c ] || { echo "version resource stored under language '$version_language', not 040C"; exit 1; }
grep -q 'level="asInvoker"' "$exe" || { echo "no asInvoker manifest"; exit 1; }
grep -q 'Microsoft.Windows.Common-Controls' "$exe" || { echo "manifest lacks common controls 6"; exit 1; }
echo "version resource and manifest present"
