"""Reads exported workbooks back with openpyxl and checks how the sheet stands
on the screen and on paper: its name, column widths that fit the table's
texts, the header row frozen and repeated on every printed page, landscape,
one page wide.

    check_sheet_layout.py BOOK.xlsx...
"""
import sys

import openpyxl

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def shown(cell):
    """The text a cell shows, as its number format writes it."""
    v = cell.value
    if isinstance(v, str):
        return v
    fmt = cell.number_format
    places = len(fmt.split(".")[1].split("E")[0]) if "." in fmt else 0
    return f"{v:.{places}E}" if "E" in fmt else f"{v:.{places}f}"


def main(books):
    for book in books:
        wb = openpyxl.load_workbook(book)
        check(wb.sheetnames == ["Результаты"], f"{book}: sheets {wb.sheetnames}")
        ws = wb.worksheets[0]

        # Every column of the table C..P fits the widest text in rows 3..18,
        # a bold one a character more.
        for col in range(3, 17):
            letter = openpyxl.utils.get_column_letter(col)
            texts = [(shown(ws.cell(r, col)), ws.cell(r, col).font.b)
                     for r in range(3, 19) if ws.cell(r, col).value is not None]
            need = max(len(t) + (1 if bold else 0) for t, bold in texts)
            width = ws.column_dimensions[letter].width
            check(width is not None and need < width < need + 4,
                  f"{book}: column {letter} is {width} wide for texts of {need} characters")
        # The title and the two lines under the table run on over empty cells.
        check(ws.column_dimensions["E"].width < 20, f"{book}: the title widened column E")
        check(ws.column_dimensions["C"].width < 20, f"{book}: the cycle's name widened column C")

        check(ws.freeze_panes == "A4", f"{book}: frozen at {ws.freeze_panes!r}, not under row 3")
        check(ws.print_title_rows in ("3:3", "$3:$3"), f"{book}: printed titles {ws.print_title_rows!r}")
        setup = ws.page_setup
        check(setup.orientation == "landscape", f"{book}: orientation {setup.orientation!r}")
        check(ws.sheet_properties.pageSetUpPr is not None and ws.sheet_properties.pageSetUpPr.fitToPage,
              f"{book}: not fitted to pages")
        # One page wide is the format's default, which a writer may leave out.
        check(setup.fitToWidth in (None, 1, "1"), f"{book}: {setup.fitToWidth} pages wide")
        check(setup.fitToHeight is not None and int(setup.fitToHeight) == 0, f"{book}: fitted to {setup.fitToHeight} pages down")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
