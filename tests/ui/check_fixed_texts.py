#!/usr/bin/env python3
"""The window's and the report's fixed texts stand once, in the study's two
text headers: no Russian string literal of the front ends' sources (ui/,
cli/, assign/, export/) repeats one of them. Literals split over lines are
joined as the compiler joins them; comments are left out.

    check_fixed_texts.py ROOT      exits 1 and names every repeated text
"""
import pathlib
import re
import sys

HEADERS = ("study/WindowTexts.h", "study/ReportTexts.h")
FRONT_ENDS = ("ui", "cli", "assign", "export")
SOURCES = (".cpp", ".h")
RUSSIAN = re.compile("[А-Яа-яЁё]")
PIECE = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
JOINED = re.compile(r'(?:(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"\s*)+')


def without_comments(text):
    """The source with its comments blanked out, lines kept in place."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif text[i] in "\"'":
            # A raw string is read as a plain one: none here holds a quote.
            quote, j = text[i], i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def literals(path):
    """Each string literal of the file (adjacent ones joined), with its line."""
    text = without_comments(path.read_text(encoding="utf-8"))
    for m in JOINED.finditer(text):
        yield "".join(PIECE.findall(m.group(0))), text.count("\n", 0, m.start()) + 1


def main(root):
    root = pathlib.Path(root)
    defined = {t for h in HEADERS for t, _ in literals(root / h) if RUSSIAN.search(t)}
    if not defined:
        print("no Russian text found in " + ", ".join(HEADERS))
        return 1
    repeated = []
    for front in FRONT_ENDS:
        for path in sorted((root / front).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            for text, line in literals(path):
                if text in defined:
                    repeated.append(f"{path.relative_to(root)}:{line}: \"{text}\"")
    for r in repeated:
        print(r)
    if repeated:
        print(f"{len(repeated)} literals repeat a text of " + " or ".join(HEADERS) + "; use its constant")
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
