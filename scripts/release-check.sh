#!/usr/bin/env bash
# What the shipped program must be: a 32-bit x86 PE image that imports only DLLs Windows itself
# ships and is at most 1,500,000 bytes.
#   scripts/release-check.sh EXE   checks them, says what it found, exits 1 when one fails
#   source scripts/release-check.sh; wxlm_release_facts EXE
#                                  sets wxlm_release_bytes, _format, _dlls and _foreign
wxlm_release_limit=1500000
wxlm_release_system_dlls='^(kernel32|user32|gdi32|gdiplus|msimg32|comctl32|imm32|ole32|oleaut32|shlwapi|shell32|advapi32|wtsapi32|wininet|psapi|msvcrt|ws2_32|version|comdlg32|uxtheme|api-ms-win-[a-z0-9-]+)\.dll$'

wxlm_release_facts() {
  local exe=$1 d
  wxlm_release_bytes=$(stat -c %s "$exe")
  wxlm_release_format=$(i686-w64-mingw32-objdump -f "$exe" 2>/dev/null | sed -n 's/.*file format //p')
  wxlm_release_format=${wxlm_release_format:-"not an i686 PE image"}
  wxlm_release_dlls=$(i686-w64-mingw32-objdump -p "$exe" 2>/dev/null | sed -n 's/^\s*DLL Name: //p' | sort -u | tr '\n' ' ')
  wxlm_release_foreign=
  for d in $wxlm_release_dlls; do
    tr 'A-Z' 'a-z' <<<"$d" | grep -Eq "$wxlm_release_system_dlls" || wxlm_release_foreign+="$d "
  done
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  exe=${1:?usage: release-check.sh EXE}
  [ -f "$exe" ] || { echo "release-check: $exe does not exist (make release builds it)"; exit 1; }
  wxlm_release_facts "$exe"
  echo "$exe: $wxlm_release_format, $wxlm_release_bytes bytes, imports: $wxlm_release_dlls"
  status=0
  [ "$wxlm_release_format" = pei-i386 ] || { echo "FAIL: not a 32-bit x86 PE image"; status=1; }
  [ -z "$wxlm_release_foreign" ] || { echo "FAIL: imports DLLs Windows does not ship: $wxlm_release_foreign"; status=1; }
  [ "$wxlm_release_bytes" -le "$wxlm_release_limit" ] || { echo "FAIL: larger than $wxlm_release_limit bytes"; status=1; }
  exit $status
fi
