"""Reads an exported workbook back with openpyxl and checks its layout, its
texts, its formats and that every value cell holds the study's number.

    check_workbook.py BOOK.xlsx CELLS.tsv

CELLS.tsv is what export_study_workbook wrote beside the workbook: the codes
and the window's cell texts of every variant. The layout expected here is
written out independently of the program's own tables.
"""
import sys

import openpyxl

TITLE = " РЕЗУЛЬТАТЫ РАСЧЕТА ТЕПЛОВОЙ ЭКОНОМИЧНОСТИ ЦИКЛА ПАРОТУРБИННОЙ УСТАНОВКИ"
HEADERS = ["N, вар", "Po,МПа", "To,гр", "Pк,МПа", "Pр,МПа", "Pр2,МПа", "Тпп,гр",
           "Тпп2,гр", "Pq,МПа", "КПДt,%", "КПДi,%", "Yк(вд)", "Yк(сд)", "Yк(нд)"]
DECIMALS = [2, 1, 4, 3, 3, 1, 1, 3, 4, 4, 3, 3, 3]  # columns D..P
ARGUMENTS = {
    1: ("D", "Аргумент - давление свежего пара, Po, МПа"),
    2: ("E", "Аргумент - температура свежего пара, To, гр."),
    3: ("F", "Аргумент - давление отработавшего пара, Pк, МПа"),
    4: ("G", "Аргумент - разделительное давление (после ЦВД), Pр, МПа"),
    5: ("H", "Аргумент - разделительное давление (между ЦСД и ЦНД), Pр2, МПа"),
    6: ("I", "Аргумент - температура пара после ПП1, Тпп, гр."),
    7: ("J", "Аргумент - температура пара после ПП2, Тпп2, гр."),
    8: ("K", "Аргумент - давление греющего пара на ПП1, Pq, МПа"),
}
CYCLES = {
    1: "Цикл Ренкина.",
    2: "Цикл с однократным \"газовым\" промперегревом пара.",
    3: "Цикл с двухкратным \"газовым\" промперегревом пара.",
    4: "Цикл с однократной внешней сепарацией.",
    5: "Цикл с двухкратной внешней сепарацией.",
    6: "Цикл с внешней сепарацией и одноступенчатым паровым промперегревом пара.",
    7: "Цикл с внешней сепарацией и двухступенчатым паровым промперегревом пара.",
    8: "Цикл с одноступенчатым паровым промперегревом пара.",
    9: "Цикл с двухкратной внешней сепарацией и двухступенчатым паровым промперегревом пара.",
}
RED, BLUE, YELLOW, CYAN = "FFFF0000", "FF0000FF", "FFFFFF00", "FF00FFFF"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def col(n):
    return openpyxl.utils.get_column_letter(n)


def cells(ws, rng):
    for row in ws[rng]:
        for c in row:
            yield c


def font_rgb(c):
    return c.font.color.rgb if c.font is not None and c.font.color is not None else None


def fill_rgb(c):
    if c.fill is None or c.fill.fill_type != "solid":
        return None
    return c.fill.fgColor.rgb


def main(book, tsv):
    with open(tsv, encoding="utf-8") as f:
        lines = f.read().split("\n")
    argument, scheme, nvar = (int(x) for x in lines[0].split("\t"))
    texts = [line.split("\t") for line in lines[1:1 + nvar]]
    assert len(texts) == nvar and all(len(t) == 13 for t in texts), "bad cell list"

    ws = openpyxl.load_workbook(book).worksheets[0]

    # A width written with a decimal comma would not be a number here.
    for letter, dim in ws.column_dimensions.items():
        check(dim.width is None or isinstance(dim.width, (int, float)),
              f"column {letter} has width {dim.width!r}")
    check(ws["E1"].value == TITLE, f"E1 holds {ws['E1'].value!r}")
    for i, h in enumerate(HEADERS):
        c = ws.cell(3, 3 + i)
        check(c.value == h, f"{c.coordinate} holds {c.value!r}, not {h!r}")
    for v in range(1, nvar + 1):
        c = ws.cell(3 + v, 3)
        check(isinstance(c.value, (int, float)) and c.value == v,
              f"{c.coordinate} holds {c.value!r}, not the number {v}")
        for k in range(13):
            c = ws.cell(3 + v, 4 + k)
            text = texts[v - 1][k]
            if text == "":
                check(c.value is None, f"{c.coordinate}: not computed, yet holds {c.value!r}")
                continue
            check(isinstance(c.value, (int, float)) and not isinstance(c.value, bool)
                  and c.value == float(text),
                  f"{c.coordinate} holds {c.value!r}, the study's cell reads {text!r}")
            if "E" in text.upper():  # scientific: the decimals the text shows
                mantissa = text.upper().split("E")[0]
                places = len(mantissa.split(".")[1]) if "." in mantissa else 0
                fmt = ("0." + "0" * places if places else "0") + "E+00"
            else:
                fmt = "0." + "0" * DECIMALS[k]
                check(len(text.split(".")[1]) == DECIMALS[k], f"{c.coordinate}: study text {text!r}")
            check(c.number_format == fmt, f"{c.coordinate} has format {c.number_format!r}, not {fmt!r}")
    for r in range(4 + nvar, 19):
        for k in range(3, 17):
            check(ws.cell(r, k).value is None, f"{ws.cell(r, k).coordinate} beyond the variants holds a value")

    check(ws["C20"].value == CYCLES.get(scheme), f"C20 holds {ws['C20'].value!r}")
    arg_col, arg_text = ARGUMENTS[argument]
    check(ws["C21"].value == arg_text, f"C21 holds {ws['C21'].value!r}")

    for c in cells(ws, "A1:N1"):
        check(font_rgb(c) == RED and c.font.b and c.font.sz == 10,
              f"{c.coordinate} is not red, bold, size 10")
    check(not ws["O1"].font.b and ws["O1"].font.sz != 10, "O1 is formatted")
    for c in cells(ws, "C3:P3"):
        check(c.font.b and font_rgb(c) == BLUE, f"{c.coordinate} is not bold blue")
    for c in cells(ws, "C4:C18"):
        check(c.font.b, f"{c.coordinate} is not bold")
    for c in cells(ws, "C4:C118"):
        check(font_rgb(c) == BLUE, f"{c.coordinate} is not blue")
    check(font_rgb(ws["C119"]) != BLUE, "C119 is blue")
    for c in cells(ws, "D4:P18"):
        check(not c.font.b, f"{c.coordinate} is bold")
    for c in cells(ws, "C20:G21"):
        check(c.font.b, f"{c.coordinate} is not bold")
    for c in cells(ws, "C3:P18"):
        check(c.alignment.horizontal == "center", f"{c.coordinate} is not centred")
    check(ws["C19"].alignment.horizontal != "center", "C19 is centred")
    for c in cells(ws, "L3:P18"):
        check(fill_rgb(c) == YELLOW, f"{c.coordinate} is not yellow")
    for k in range(3, 12):  # C..K: cyan in the argument's column only
        for r in range(3, 19):
            c = ws.cell(r, k)
            want = CYAN if col(k) == arg_col else None
            check(fill_rgb(c) == want, f"{c.coordinate} has fill {fill_rgb(c)}, not {want}")
    check(fill_rgb(ws.cell(19, 12)) is None, "L19 is filled")

    if failures:
        print(f"{book}: {len(failures)} problems", file=sys.stderr)
        for f in failures[:40]:
            print("  " + f, file=sys.stderr)
        return 1
    print(f"{book}: layout, texts, values and formats as expected ({nvar} variants)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
