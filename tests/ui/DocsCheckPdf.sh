#!/usr/bin/env bash
# The built theory document: 16 to 24 A4 pages, every font embedded, the
# Russian text extractable (so the letters are really there, not boxes), no
# value parted from its unit at a line end, contents whose page numbers are
# right, and no page more than a quarter empty unless a chapter or the end of
# the document follows it.
set -euo pipefail
pdf=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

info=$(pdfinfo "$pdf") || fail "pdfinfo cannot read $pdf"
pages=$(awk '/^Pages:/ {print $2}' <<<"$info")
[ -n "$pages" ] || fail "no page count"
{ [ "$pages" -ge 16 ] && [ "$pages" -le 24 ]; } || fail "$pages pages, expected 16 to 24"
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
for phrase in 'цикл Ренкина' 'термический КПД' 'промежуточный перегрев' 'сепарац' 'Порядок выполнения работы' \
              'Пример расчёта вручную' 'процентного пункта' 'Границы модели и рабочие диапазоны' \
              'T-s диаграмма' 'Цикл варианта N'; do
    grep -q -- "$phrase" <<<"$text" || fail "text lacks \"$phrase\""
done

python3 - "$pdf" <<'PY'
import os, re, subprocess, sys, tempfile

pdf = sys.argv[1]
def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)
def page_text(n, *mode):
    return subprocess.run(["pdftotext", *mode, "-f", str(n), "-l", str(n), pdf, "-"],
                          check=True, capture_output=True, text=True).stdout

pages = int(re.search(r"^Pages:\s+(\d+)", subprocess.run(["pdfinfo", pdf], check=True,
            capture_output=True, text=True).stdout, re.M).group(1))
texts = [page_text(n) for n in range(1, pages + 1)]

# No line of the text or of a table cell begins with a unit or an equals sign,
# and no line ends with "=": a value, its unit and both sides of "=" are bound
# by non-breaking spaces. In the layout mode a formula's fraction stands above
# and below its line, and the columns of a table stand apart by two blanks.
unit = re.compile(r"^(МПа|кПа|°C|кДж/кг|кДж/\(кг·К\)|м³/кг|K\b|%|=)")
for n in range(1, pages + 1):
    for line in page_text(n, "-layout").splitlines():
        cells = re.split(r"\s{2,}", line.strip())
        for cell in cells:
            if unit.match(cell):
                fail(f"page {n}: a line parts a value from its unit or an equation: {cell!r}")
        if cells[-1].endswith(" ="):
            fail(f"page {n}: a line ends with an equals sign: {cells[-1]!r}")

# The contents on page 1: "N. Title" lines, then as many page numbers.
first = [l.strip() for l in texts[0].splitlines() if l.strip()]
if "Содержание" not in first:
    fail("page 1 has no contents")
rest = first[first.index("Содержание") + 1:]
titles, numbers = [], []
for l in rest:
    if re.fullmatch(r"\d{1,2}", l):
        numbers.append(int(l))
    elif numbers:
        break
    elif re.match(r"^\d{1,2}\. \S", l):
        titles.append(l)
if len(titles) < 14 or len(numbers) != len(titles):
    fail(f"contents: {len(titles)} chapters, {len(numbers)} page numbers")
flat = [re.sub(r"\s+", " ", t) for t in texts]
for title, page in zip(titles, numbers):
    if not 1 <= page <= pages or title not in flat[page - 1]:
        fail(f"contents: \"{title}\" is not on page {page}")
chapter_pages = set(numbers)

# Empty share of each page's text area (17 mm margins), from a grey rendering.
with tempfile.TemporaryDirectory() as d:
    subprocess.run(["pdftoppm", "-r", "30", "-gray", pdf, os.path.join(d, "p")], check=True)
    for n, name in enumerate(sorted(os.listdir(d)), 1):
        data = open(os.path.join(d, name), "rb").read()
        magic, size, depth, pixels = data.split(b"\n", 3)
        w, h = map(int, size.split())
        top, bottom = int(h * 17 / 297), int(h * 280 / 297)
        last = top
        for y in range(top, bottom):
            if min(pixels[y * w:(y + 1) * w]) < 200:
                last = y
        empty = (bottom - last) / (bottom - top)
        if empty > 0.25 and n < pages and (n + 1) not in chapter_pages:
            fail(f"page {n} is {empty:.0%} empty and no chapter starts on page {n + 1}")
PY
echo "theory document: $pages pages, fonts embedded, Russian text present, contents and page fill right"
