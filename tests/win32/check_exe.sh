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

# Version 1.0.0.0, French (France), code page 1252; what Explorer, Get-Item's VersionInfo and
# application control rules show of the program, filled; and, for the GUI one, the manifest.
strings_utf16=$(strings -el "$exe")
for wanted in 040C04E4 FileVersion ProductVersion 1.0.0.0; do
    grep -qx "$wanted" <<<"$strings_utf16" || { echo "version resource lacks $wanted"; exit 1; }
done
description=$([ "$subsystem" = gui ] && echo 'Recensement des logiciels installés sur le poste' ||
    echo 'Synthèse des inventaires de logiciels des postes')
python3 - "$exe" "$description" "$(basename "$exe")" <<'PY' || exit 1
import sys
data = open(sys.argv[1], 'rb').read()
def value(name):  # a StringFileInfo entry: its key in UTF-16, padding, then its value up to a NUL
    at = data.find(name.encode('utf-16le') + b'\0\0')
    if at < 0:
        return None
    at += 2 * len(name) + 2
    while data[at:at + 2] == b'\0\0':
        at += 2
    end = at
    while data[end:end + 2] != b'\0\0':
        end += 2
    return data[at:end].decode('utf-16le')
wanted = {'CompanyName': 'Riduvodu', 'FileDescription': sys.argv[2], 'ProductName': 'Recensement',
          'OriginalFilename': sys.argv[3]}
for name, text in wanted.items():
    if value(name) != text:
        sys.exit(f'version resource: {name} is {value(name)!r}, not {text!r}')
PY
# The version resource (type 16) stored under French (France), 040C: the entry that
# follows the language table below the type's entry in the resource directory.
version_language=$(awk '/^[0-9a-f]+   Entry: ID: / { inVersion = ($4 == "0x000010,") }
                        inVersion && /Language Table/ { getline; sub(",", "", $4); print $4; exit }' <<<"$headers")
[ "$version_language" = 0x00040c ] || { echo "version resource stored under language '$version_language', not 040C"; exit 1; }
[ "$subsystem" = gui ] || exit 0
grep -q 'level="asInvoker"' "$exe" || { echo "no asInvoker manifest"; exit 1; }
grep -q 'Microsoft.Windows.Common-Controls' "$exe" || { echo "manifest lacks common controls 6"; exit 1; }
# Drawn at the screen's density: both settings, where and as the system reads them.
python3 - "$exe" <<'PY' || exit 1
import re, sys, xml.etree.ElementTree as ET
manifest = re.search(rb'<\?xml.*?</assembly>', open(sys.argv[1], 'rb').read(), re.S)
settings = ET.fromstring(manifest.group(0)).find(
    '{urn:schemas-microsoft-com:asm.v3}application/{urn:schemas-microsoft-com:asm.v3}windowsSettings')
def setting(namespace, name):
    element = None if settings is None else settings.find('{%s}%s' % (namespace, name))
    return None if element is None else element.text
aware = setting('http://schemas.microsoft.com/SMI/2005/WindowsSettings', 'dpiAware')
awareness = setting('http://schemas.microsoft.com/SMI/2016/WindowsSettings', 'dpiAwareness')
if (aware, awareness) != ('true/pm', 'PerMonitorV2, PerMonitor'):
    sys.exit('manifest DPI settings: %r, %r' % (aware, awareness))
PY
echo "version resource and manifest present"
