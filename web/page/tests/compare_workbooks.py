"""Compares two workbooks cell by cell: values, number formats, fonts (name,
family, scheme, bold, size, colour by value or by theme), fills and
horizontal alignment. Prints what differs and exits
1 when anything does; prints the count of cells compared otherwise."""
import sys

import openpyxl


def describe(cell):
    fill = cell.fill.fgColor.rgb if cell.fill and cell.fill.fill_type == "solid" else None
    colour = cell.font.color
    if colour is not None:
        colour = (colour.type, colour.rgb if colour.type == "rgb" else colour.theme if colour.type == "theme" else None)
    return {
        "value": cell.value,
        "format": cell.number_format if cell.value is not None and not isinstance(cell.value, str) else None,
        "font": cell.font.name,
        "family": cell.font.family,
        "scheme": cell.font.scheme,
        "bold": bool(cell.font.b),
        "size": float(cell.font.sz) if cell.font.sz is not None else None,
        "colour": colour,
        "fill": fill,
        "align": cell.alignment.horizontal,
    }


def cells(path):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    out = {}
    for row in sheet.iter_rows():
        for cell in row:
            d = describe(cell)
            if d["value"] is not None or d["fill"] or d["bold"] or d["colour"] not in (None, ("theme", 1)) or d["align"]:
                out[cell.coordinate] = d
    return out


def main(mine, theirs):
    a, b = cells(mine), cells(theirs)
    differences = []
    for ref in sorted(set(a) | set(b)):
        da, db = a.get(ref), b.get(ref)
        if da is None or db is None:
            differences.append(f"{ref}: only in {'the page' if db is None else 'the desktop'} workbook")
            continue
        for key in da:
            if da[key] != db[key]:
                differences.append(f"{ref} {key}: page {da[key]!r}, desktop {db[key]!r}")
    if differences:
        print("\n".join(differences[:40]))
        return 1
    print(len(a))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
