"""terba-assign and the assignment code as the console opens it: a group's
assignments drawn, written and reproduced, the key against the console's own
study of every code, and the check of handed-in reports."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import openpyxl

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import test_locale  # noqa: E402

ASSIGN = os.environ.get("TERBA_ASSIGN", "terba-assign")
CLI = os.environ.get("TERBA_CLI", "terba-cli")
REPORT = os.environ.get("TERBA_REPORT", "terba-report")
CHANGED_REPORT = os.environ.get("TERBA_CHANGED_REPORT", "assign_changed_report")

SURNAMES = ["Иванов", "Петров", "Сидоров", "Смирнов", "Кузнецов", "Попов", "Васильев",
            "Соколов", "Михайлов", "Новиков", "Фёдоров", "Морозов"]
NAMES = [f"{SURNAMES[k % 12]} {'ИПАМО'[k % 5]}. {k + 1}" for k in range(60)]


HOME = None
RUSSIAN = test_locale.RUSSIAN  # from the build's LOCPATH


def setUpModule():
    # No program here may touch the real home.
    global HOME
    test_locale.require_russian()
    HOME = tempfile.mkdtemp(prefix="terba-assign-home-")


def tearDownModule():
    shutil.rmtree(HOME, ignore_errors=True)


def run(program, args, cwd=None, lang="C.UTF-8"):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env["LANG"] = lang
    env["HOME"] = HOME
    env["XDG_CONFIG_HOME"] = os.path.join(HOME, ".config")
    p = subprocess.run([program] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       encoding="utf-8", timeout=600, cwd=cwd, env=env)
    return p.returncode, p.stdout, p.stderr


def console_options(inputs):
    """The options of terba-cli study that say what an assignment's inputs say."""
    opts = ["--scheme", inputs["scheme"], "--argument", inputs["argument"],
            "--fresh-steam", inputs["fresh-steam"], "--pump-work", inputs["pump-work"],
            "--wetness", inputs["wetness"]]
    for name, text in inputs.items():
        if name not in ("scheme", "argument", "fresh-steam", "pump-work", "wetness"):
            opts.append(f"--{name}={text}")
    return opts


def csv_rows(out):
    return [line.split(";") for line in out.strip().splitlines()[1:]]


class Temp(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="terba-assign-")
        self.addCleanup(shutil.rmtree, self.dir)

    def make(self, names, *extra, out="out", encoding="utf-8", lang="C.UTF-8"):
        students = os.path.join(self.dir, "names.txt")
        with open(students, "wb") as f:
            f.write("\r\n".join(names).encode(encoding) + b"\r\n")
        code, _, err = run(ASSIGN, ["make", "--students", students, "--group", "ТЭ-41", *extra,
                                    os.path.join(self.dir, out)], lang=lang)
        self.assertEqual(code, 0, err)
        with open(os.path.join(self.dir, out, "assignments.json"), encoding="utf-8") as f:
            return json.load(f)


class Make(Temp):
    def test_sixty_students_sixty_assignments_each_computing_in_silence(self):
        data = self.make(NAMES, "--seed", "11")
        students = data["students"]
        self.assertEqual([s["name"] for s in students], NAMES)
        fixed = set()
        for s in students:
            inputs = dict(s["inputs"])
            arg = int(inputs["argument"])
            # Everything but the argument's range tells two assignments apart.
            for name in [k for k in inputs if k.endswith(("min", "max", "Min", "Max"))]:
                del inputs[name]
            fixed.add(tuple(sorted(inputs.items())))
            self.assertGreater(arg, 0)
        self.assertEqual(len(fixed), 60)
        self.assertGreaterEqual(len({s["inputs"]["scheme"] for s in students}), 9)
        # Each code is run again by the console: 15 variants, no message, no warning.
        for s in students:
            code, out, err = run(CLI, ["study", "--assignment", s["code"], "--format", "json"])
            self.assertEqual(code, 0, err)
            answer = json.loads(out)
            self.assertEqual(answer["messages"], [], s["code"])
            self.assertEqual(answer["warnings"], [], s["code"])
            self.assertEqual(len(answer["cells"]), 15)
            self.assertTrue(all(all(c != "" for c in row) for row in answer["cells"]))

    def test_same_seed_same_bytes_other_seed_other_draw(self):
        self.make(NAMES[:20], "--seed", "5", out="a")
        # The same names in Windows-1251, under the Russian locale, give the
        # same files: nothing of the draw or the files follows the locale.
        self.make(NAMES[:20], "--seed", "5", out="b", encoding="cp1251", lang=RUSSIAN)
        for name in ("Задания.pdf", "Ключ.xlsx", "assignments.json"):
            with open(os.path.join(self.dir, "a", name), "rb") as a, \
                 open(os.path.join(self.dir, "b", name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)
        other = self.make(NAMES[:20], "--seed", "6", out="c")
        with open(os.path.join(self.dir, "a", "assignments.json"), encoding="utf-8") as f:
            first = json.load(f)
        self.assertNotEqual([s["code"] for s in first["students"]],
                            [s["code"] for s in other["students"]])

    def test_handouts_one_page_a_student_with_name_code_and_scheme(self):
        data = self.make(NAMES[:6], "--seed", "3")
        pdf = os.path.join(self.dir, "out", "Задания.pdf")
        info = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, encoding="utf-8").stdout
        self.assertRegex(info, r"Pages:\s+6\n")
        self.assertIn("A4", info)
        for page, s in enumerate(data["students"], start=1):
            text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), "-layout", pdf, "-"],
                                  stdout=subprocess.PIPE, encoding="utf-8").stdout
            self.assertIn(s["name"], text)
            self.assertIn("ТЭ-41", text)
            self.assertIn(s["code"], text)
            self.assertIn("Схема " + s["inputs"]["scheme"] + ":", text)
            self.assertIn("Что сдать", text)
        images = subprocess.run(["pdfimages", "-list", pdf], stdout=subprocess.PIPE,
                                encoding="utf-8").stdout.strip().splitlines()[2:]
        self.assertEqual(len(images), 6)  # each page shows its scheme

    def test_key_holds_the_console_study_of_every_code(self):
        data = self.make(NAMES[:18], "--seed", "2")
        sheet = openpyxl.load_workbook(os.path.join(self.dir, "out", "Ключ.xlsx")).active
        rows = list(sheet.iter_rows(min_row=2))
        for k, s in enumerate(data["students"]):
            code, out, err = run(CLI, ["study", "--assignment", s["code"], "--format", "csv"])
            self.assertEqual(code, 0, err)
            cells = csv_rows(out)
            block = rows[15 * k:15 * (k + 1)]
            self.assertEqual(block[0][0].value, s["name"])
            self.assertEqual(block[0][1].value, s["code"])
            arg = int(s["inputs"]["argument"])
            for v, (row, console) in enumerate(zip(block, cells), start=1):
                self.assertEqual(row[3].value, v)
                key = [row[4]] + list(row[5:10])  # the argument, KPDt .. Yк.нд
                wanted = [console[arg]] + console[9:14]
                for cell, text in zip(key, wanted):
                    decimals = len(text.split(".")[1]) if "." in text else 0
                    self.assertEqual(f"{cell.value:.{decimals}f}", text, (s["code"], v))
            best = [r for r in block if r[11].value]
            self.assertEqual(len(best), 1, s["code"])

    def test_usage_and_refusals(self):
        students = os.path.join(self.dir, "names.txt")
        with open(students, "w", encoding="utf-8") as f:
            f.write("Один\n")
        for args, words in [
            (["make", "--group", "Г", self.dir], "--students"),
            (["make", "--students", students, self.dir], "--group"),
            (["make", "--students", students, "--group", "Г", "--schemes", "0-3", self.dir], "схемы"),
            (["make", "--students", students, "--group", "Г", "--seed", "x", self.dir], "--seed"),
            (["frobnicate"], "make"),
        ]:
            code, _, err = run(ASSIGN, args)
            self.assertEqual(code, 64, args)
            self.assertIn(words, err)
        # Scheme 1 alone has no assignment over Pр.
        code, _, err = run(ASSIGN, ["make", "--students", students, "--group", "Г", "--schemes", "1",
                                    "--arguments", "4", os.path.join(self.dir, "none")])
        self.assertEqual(code, 1)
        self.assertIn("ни одного задания", err)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "none", "Ключ.xlsx")))


class ConsoleAssignment(Temp):
    def test_the_code_opens_the_study_its_inputs_describe(self):
        data = self.make(NAMES[:9], "--seed", "4")
        for s in data["students"]:
            by_code = run(CLI, ["study", "--assignment", s["code"], "--format", "csv"])
            by_options = run(CLI, ["study", "--format", "csv"] + console_options(s["inputs"]))
            self.assertEqual(by_code, by_options, s["code"])
            self.assertEqual(by_code[0], 0)

    def test_the_assignment_fixes_the_study(self):
        data = self.make(NAMES[:1], "--seed", "4")
        code = data["students"][0]["code"]
        for beside in (["--scheme", "1"], ["--P0=7"], ["--wetness", "off"]):
            status, _, err = run(CLI, ["study", "--assignment", code] + beside)
            self.assertEqual(status, 64, beside)
            self.assertIn("задание (--assignment) задаёт всё исследование", err)

    def test_a_mistyped_code_is_refused_by_its_check_character(self):
        data = self.make(NAMES[:1], "--seed", "4")
        code = data["students"][0]["code"]
        typo = ("3" if code[0] != "3" else "4") + code[1:]
        status, out, err = run(CLI, ["study", "--assignment", typo])
        self.assertEqual(status, 64)
        self.assertEqual(out, "")
        self.assertIn("Код задания набран с ошибкой", err)
        # Lower case, blanks and look-alike letters are the same code.
        status, out, _ = run(CLI, ["study", "--assignment", code.lower().replace("-", " "),
                                   "--format", "csv"])
        self.assertEqual((status, out), run(CLI, ["study", "--assignment", code, "--format", "csv"])[:2])


def change_printed_number(pdf, old, new, workdir, after=None):
    """Rewrites one number of a report's printed text in its content stream:
    the document is expanded with qpdf --qdf, the glyphs that spell `old` are
    found through the fonts' ToUnicode maps and the one digit that differs is
    replaced by the glyph of the new one, of the same length, so that no
    offset moves. With `after`, the first `old` after those words (drawn in
    the same font) is the one changed."""
    qdf = os.path.join(workdir, "expanded.pdf")
    subprocess.run(["qpdf", "--qdf", "--object-streams=disable", pdf, qdf], check=True)
    with open(qdf, "rb") as f:
        data = bytearray(f.read())
    glyphs = list(re.finditer(rb"<([0-9A-Fa-f]{4})> Tj", data))
    for block in re.finditer(rb"beginbfrange(.*?)endbfrange", data, re.S):
        to_char = {}
        for r in re.finditer(rb"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*\[([^\]]*)\]", block.group(1)):
            for k, u in enumerate(re.findall(rb"<([0-9A-Fa-f]+)>", r.group(3))):
                to_char[int(r.group(1), 16) + k] = chr(int(u, 16))
        to_glyph = {c: g for g, c in to_char.items()}
        text = "".join(to_char.get(int(g.group(1), 16), "\0") for g in glyphs)
        start = 0
        if after:
            words = re.search(r"\s*".join(map(re.escape, after.split())), text)
            if not words:
                continue
            start = words.end()
        at = text.find(old, start)
        if at < 0:
            continue
        for k, (a, b) in enumerate(zip(old, new)):
            if a != b:
                if b not in to_glyph:
                    break
                g = glyphs[at + k]
                data[g.start(1):g.end(1)] = b"%04X" % to_glyph[b]
        else:
            with open(pdf, "wb") as f:
                f.write(bytes(data))
            return True
    return False


def pdf_lines(pdf):
    return subprocess.run(["pdftotext", "-layout", pdf, "-"], stdout=subprocess.PIPE,
                          encoding="utf-8", check=True).stdout.splitlines()


def rows_after(lines, heading):
    """The rows of the first table after `heading`, by the variant's number
    that starts each: its words."""
    start = next(k for k, l in enumerate(lines) if heading in l)
    rows = {}
    for line in lines[start + 1:]:
        w = line.split()
        if len(w) > 3 and w[0].isdigit() and int(w[0]) not in rows:
            rows[int(w[0])] = w
        elif rows and w and re.match(r"\d+\.\d+\. ", line.strip()):
            break
    return rows


class Check(Temp):
    def setUp(self):
        super().setUp()
        self.students = self.make(NAMES[:12], "--seed", "8")["students"]
        self.reports = os.path.join(self.dir, "reports")
        os.mkdir(self.reports)

    def report(self, file, student, code, lang="C.UTF-8"):
        path = os.path.join(self.reports, file)
        status, _, err = run(REPORT, ["--student", student["name"], "--group", "ТЭ-41",
                                      "--assignment", code, path], lang=lang)
        self.assertEqual(status, 0, err)
        return path

    def check(self, *args, lang="C.UTF-8"):
        status, out, err = run(ASSIGN, ["check", "--key", os.path.join(self.dir, "out"), *args],
                               cwd=self.dir, lang=lang)
        self.assertEqual(err, "")
        book = openpyxl.load_workbook(os.path.join(self.dir, "Проверка.xlsx")).active
        rows = [[c.value for c in r] for r in book.iter_rows(min_row=2)]
        return status, out, rows

    def test_reports_of_their_assignments_pass(self):
        # Reports written under either locale, checked under the Russian one;
        # the longest code of the group among them, which a line of the
        # title page must hold whole.
        longest = max(self.students, key=lambda s: len(s["code"]))
        self.assertGreaterEqual(len(longest["code"]), 36)
        chosen = self.students[:2] + [longest]
        for k, s in enumerate(chosen):
            self.report(f"{k}.pdf", s, s["code"], lang=RUSSIAN if k == 1 else "C.UTF-8")
        status, out, rows = self.check(self.reports, lang=RUSSIAN)
        self.assertEqual(status, 0, out)
        self.assertEqual(len(rows), 3)
        for row, s in zip(rows, chosen):
            self.assertEqual(row[1:6], [s["name"], s["code"], "задания", "верны", "—"], out)

    def test_one_number_changed_in_the_text_is_caught_and_named(self):
        s = self.students[1]
        path = self.report("changed.pdf", s, s["code"])
        _, out, _ = run(CLI, ["study", "--assignment", s["code"], "--format", "json"])
        # Variant 5's KPDi as the report prints it, in per cent.
        old = f"{100 * json.loads(out)['series']['KPDi'][4]:.2f}"
        new = old[:-1] + ("1" if old[-1] != "1" else "2")
        self.assertTrue(change_printed_number(path, old, new, self.dir))
        text = subprocess.run(["pdftotext", "-layout", path, "-"], stdout=subprocess.PIPE,
                              encoding="utf-8").stdout
        self.assertIn(new, text)  # the edit took
        self.report("right.pdf", self.students[2], self.students[2]["code"])
        status, out, rows = self.check(os.path.join(self.reports, "changed.pdf"),
                                       os.path.join(self.reports, "right.pdf"))
        self.assertEqual(status, 1)
        self.assertEqual(rows[0][3:5], ["задания", "не верны"])
        self.assertEqual(rows[0][5], f"вариант 5, КПДi,%: в отчёте {new}, по расчёту {old}")
        self.assertEqual(rows[1][4:6], ["верны", "—"])

    def test_one_number_changed_in_each_section_is_caught_and_named(self):
        # The numbers are read back from the report's own text, each in its
        # section; the cells of its row before it (drawn one after another)
        # or the words that lead to it pick the glyphs to change.
        s = next(s for s in self.students if s["inputs"]["scheme"] != "1")
        path = self.report("right.pdf", s, s["code"])
        lines = pdf_lines(path)
        gain_row = rows_after(lines, "Выигрыш в термическом КПД")[5]
        maximum = next(re.search(r"= (\S+) %", l).group(1) for l in lines
                       if l.startswith("Макс. КПДi выбранной установки"))
        text = " ".join(lines)
        best = re.search(r"Расчёт варианта (\d+) с наибольшим КПДt", text).group(1)
        program = re.search(r"Программа даёт\s+КПДt\s+=\s+(\S+) %", text).group(1)
        work = next(l.split()[-2:] for l in lines if l.startswith("Полезная работа "))
        exergy = next(k for k, l in enumerate(lines) if "Эксергетический баланс варианта" in l)
        exergy_work = next(l.split()[-2:] for l in lines[exergy:] if l.startswith("Полезная работа "))
        real = next(k for k, l in enumerate(lines) if l.strip() == "Действительный цикл")
        fresh = next(l.split()[2:5] for l in lines[real:] if l.startswith("Свежий пар "))
        cases = [
            ("".join(gain_row[1:-1]), None, gain_row[-1],
             "таблица выигрыша над циклом Ренкина, вариант 5, Выигрыш, %"),
            ("", "Макс. КПДi выбранной установки", maximum,
             "максимумы под графиком, Макс. КПДi выбранной установки, КПД, %"),
            ("", "Программа даёт КПДt", program,
             f"расчёт варианта {best}, Идеальный цикл, Программа даёт КПДt"),
            ("".join(fresh[:2]), None, fresh[2],
             f"параметры пара в точках цикла варианта {best}, Действительный цикл, Свежий пар, h, кДж/кг"),
            (work[0], None, work[1],
             f"энергетический баланс варианта {best}, Полезная работа, Действительный цикл"),
            # The exergy table's own row of the same name, past a row only it has.
            (exergy_work[0], "Разрушено всего", exergy_work[1],
             f"эксергетический баланс варианта {best}, Полезная работа, Действительный цикл"),
        ]
        for k, (before, after, old, section) in enumerate(cases):
            with self.subTest(section=section):
                changed = os.path.join(self.reports, f"changed-{k}.pdf")
                shutil.copy(path, changed)
                new = old[:-1] + ("1" if old[-1] != "1" else "2")
                self.assertTrue(change_printed_number(changed, before + old, before + new, self.dir, after=after))
                status, out, rows = self.check(changed)
                self.assertEqual(status, 1, out)
                self.assertEqual(rows[0][3:5], ["задания", "не верны"])
                self.assertEqual(rows[0][5], f"{section}: в отчёте {new}, по расчёту {old}")
                os.remove(changed)
        status, out, rows = self.check(path)
        self.assertEqual((status, rows[0][4:6]), (0, ["верны", "—"]), out)

    def test_another_students_code_is_caught(self):
        me, other = self.students[0], self.students[3]
        self.report("borrowed.pdf", me, other["code"])
        status, out, rows = self.check(self.reports)
        self.assertEqual(status, 1)
        self.assertIn(f"это задание студента «{other['name']}»", rows[0][5])
        # Its numbers are those of the code it carries: only the owner differs.
        self.assertEqual(rows[0][3:5], ["задания", "верны"])

    def test_fields_changed_before_the_run_are_caught(self):
        s = self.students[4]
        inputs = s["inputs"]
        field = "P0" if "P0" in inputs else "Pk"
        changed = str(float(inputs[field].replace(",", ".")) * 1.1).replace(".", ",")[:6]
        path = os.path.join(self.reports, "changed-fields.pdf")
        subprocess.run([CHANGED_REPORT, path, s["code"], s["name"], f"{field}={changed}"], check=True,
                       env={**os.environ, "HOME": HOME})
        status, out, rows = self.check(path)
        self.assertEqual(status, 1)
        self.assertEqual(rows[0][3:5], ["не задания", "не верны"], rows[0][5])
        caption = {"P0": "Po", "Pk": "Pк"}[field]
        self.assertIn(f"{caption}: в отчёте {changed}, в задании {inputs[field]}", rows[0][5])

    def test_a_report_without_a_code_and_a_file_that_is_no_report(self):
        plain = os.path.join(self.reports, "plain.pdf")
        status, _, err = run(REPORT, ["--student", "Иванов И. 1", "--group", "ТЭ-41", plain])
        self.assertEqual(status, 0, err)
        with open(os.path.join(self.reports, "broken.pdf"), "wb") as f:
            f.write(b"%PDF-1.4 not really")
        status, out, rows = self.check(self.reports)
        self.assertEqual(status, 1)
        by_file = {r[0]: r for r in rows}
        self.assertEqual(by_file["plain.pdf"][5], "в тексте отчёта нет кода задания")
        self.assertIn("не читается как документ PDF", by_file["broken.pdf"][5])

    def test_usage(self):
        for args in (["check"], ["check", "--key"], ["check", "--frob", "x.pdf"],
                     ["check", self.reports]):
            status, _, err = run(ASSIGN, args, cwd=self.dir)
            self.assertEqual(status, 64, args)
            self.assertIn("Подробнее: terba-assign --help", err)


if __name__ == "__main__":
    unittest.main()
