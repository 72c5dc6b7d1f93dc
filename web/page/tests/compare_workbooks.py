"""Compares two workbooks: the sheet itself (its name, the width of every
column that has one, the panes kept in view, the rows printed on every page,
the page's orientation and how many pages wide and high it is fitted to) and
then cell by cell: values, number formats, fonts (name, family, scheme,
bold, size, colour by value or by theme), fills and horizontal alignment.
Prints what differs and exits 1 when anything does; prints the count of
cells compared otherwise."""
import sys

import openpyxl

# Two writers may store the same width in characters with a different
# rounding of their last digits.
WIDTH_TOLERANCE = 0.01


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


def cells(sheet):
    out = {}
    for row in sheet.iter_rows():
        for cell in row:
            d = describe(cell)
            if d["value"] is not None or d["fill"] or d["bold"] or d["colour"] not in (None, ("theme", 1)) or d["align"]:
                out[cell.coordinate] = d
    return out


def column_widths(sheet):
    """Column number → width, for every column given one; a writer may give
    a run of equal columns in one entry."""
    widths = {}
    for dimension in sheet.column_dimensions.values():
        if dimension.width is None or dimension.min is None:
            continue
        for column in range(dimension.min, (dimension.max or dimension.min) + 1):
            widths[column] = float(dimension.width)
    return widths


def page_fit(setup, properties):
    """(pages wide, pages high) of a sheet fitted to pages, None for one
    printed at its scale; an absent count is the file format's one page."""
    if properties is None or not properties.fitToPage:
        return None
    return tuple(1 if n is None else int(n) for n in (setup.fitToWidth, setup.fitToHeight))


def layout(sheet):
    setup = sheet.page_setup
    return {
        "sheet name": sheet.title,
        "freeze panes": sheet.freeze_panes,
        "print titles": sheet.print_title_rows,
        "orientation": setup.orientation,
        "fitted to pages": page_fit(setup, sheet.sheet_properties.pageSetUpPr),
    }


def layout_differences(mine, theirs):
    differences = []
    a, b = layout(mine), layout(theirs)
    for key in a:
        if a[key] != b[key]:
            differences.append(f"{key}: page {a[key]!r}, desktop {b[key]!r}")
    wa, wb = column_widths(mine), column_widths(theirs)
    for column in sorted(set(wa) | set(wb)):
        name = openpyxl.utils.get_column_letter(column)
        if column not in wa or column not in wb:
            differences.append(f"column {name}: a width only in the {'page' if column in wa else 'desktop'} workbook")
        elif abs(wa[column] - wb[column]) > WIDTH_TOLERANCE:
            differences.append(f"column {name} width: page {wa[column]!r}, desktop {wb[column]!r}")
    return differences


def cell_differences(mine, theirs):
    differences = []
    a, b = cells(mine), cells(theirs)
    for ref in sorted(set(a) | set(b)):
        da, db = a.get(ref), b.get(ref)
        if da is None or db is None:
            differences.append(f"{ref}: only in {'the page' if db is None else 'the desktop'} workbook")
            continue
        for key in da:
            if da[key] != db[key]:
                differences.append(f"{ref} {key}: page {da[key]!r}, desktop {db[key]!r}")
    return differences, len(a)


def main(mine, theirs):
    a = openpyxl.load_workbook(mine).worksheets[0]
    b = openpyxl.load_workbook(theirs).worksheets[0]
    differences = layout_differences(a, b)
    more, compared = cell_differences(a, b)
    differences += more
    if differences:
        print("\n".join(differences[:40]))
        return 1
    print(compared)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
