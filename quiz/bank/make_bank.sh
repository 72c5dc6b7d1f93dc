#!/usr/bin/env bash
# Writes the delivered question file from its readable UTF-8 source:
# Windows-1251, CR LF line ends. Run after editing TestVopr.utf8.txt.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out="$here/../../data/DopFile/TestVopr.txt"
mkdir -p "$(dirname "$out")"
iconv -f UTF-8 -t WINDOWS-1251 "$here/TestVopr.utf8.txt" | sed 's/$/\r/' > "$out.tmp"
mv "$out.tmp" "$out"
