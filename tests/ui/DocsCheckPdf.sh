#!/usr/bin/env bash
# The built theory document: 12 to 16 A4 pages, every font embedded, and the
# Russian text extractable (so the letters are really there, not boxes).
set -euo pipefail
pdf=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

info=$(pdfinfo "$pdf") || fail "pdfinfo cannot read $pdf"
pages=$(awk '/^Pages:/ {print $2}' <<<"$info")
[ -n "$pages" ] || fail "no page count"
{ [ "$pages" -ge 12 ] && [ "$pages" -le 16 ]; } || fail "$pages pages, expected 12 to 16"
grep -Eq '^Page size: +595(\.[0-9]+)? x 84[12](\.[0-9]+)? pts' <<<"$info" || fail "page size is not A4: $(grep 'Page size' <<<"$info")"

# pdffonts: two header lines, then one line per font; "emb" is the 5th
# column from the right (name type encoding emb sub uni object ID).
fonts=$(pdffonts "$pdf" | tail -n +3)
[ -n "$fonts" ] || fail "no fonts"
while read -r line; do
    emb=$(awk '{print $(NF-4)}' <<<"$line")
    [ "$emb" = yes ] || fail "font not embedded: $line"
done <<<"$fonts"
# Only the fonts the build loads from their files: any other name is a
# substitute the build machine picked for a letter those fonts lack.
while read -r line; do
    case "$line" in Liberation*) ;; *) fail "a substitute font is used: $line" ;; esac
done <<<"$fonts"

# Lines joined, so a phrase broken at a line end is still found.
text=$(pdftotext "$pdf" - | tr '\n' ' ' | tr -s ' ')
for phrase in 'цикл Ренкина' 'термический КПД' 'промежуточный перегрев' 'сепарац' 'Порядок выполнения работы'; do
    grep -q -- "$phrase" <<<"$text" || fail "text lacks \"$phrase\""
done
echo "theory document: $pages pages, fonts embedded, Russian text present"
