"""terba-report run as a program: the lab report of a default study of
schemes 1, 6 and 9 read back with poppler's tools, and writes that fail."""
import json
import os
import re
import subprocess
import tempfile
import unittest

REPORT = os.environ.get("TERBA_REPORT", "terba-report")
CLI = os.environ.get("TERBA_CLI", "terba-cli")
STUDENT = "Петров Пётр Петрович"
GROUP = "ТЭ-21"
# Each scheme with the argument its choice in the window selects.
STUDIES = {1: 1, 6: 4, 9: 4}


def run(cmd, lang="ru_RU.UTF-8"):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env.update(LANG=lang, QT_QPA_PLATFORM="offscreen")
    return subprocess.run(cmd, capture_output=True, encoding="utf-8", env=env, timeout=120)


def report(path, scheme, argument, *extra):
    return run([REPORT, "--scheme", str(scheme), "--argument", str(argument), *extra,
                "--student", STUDENT, "--group", GROUP, path])


class Report(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.pdf = {}
        for scheme, argument in STUDIES.items():
            path = os.path.join(cls.dir.name, f"report{scheme}.pdf")
            p = report(path, scheme, argument)
            if p.returncode != 0:
                raise RuntimeError(f"terba-report failed for scheme {scheme}: {p.stderr}")
            cls.pdf[scheme] = path

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def text(self, scheme):
        p = run(["pdftotext", "-layout", self.pdf[scheme], "-"])
        self.assertEqual(p.returncode, 0, p.stderr)
        return p.stdout

    def study(self, scheme, *extra):
        p = run([CLI, "study", "--scheme", str(scheme), "--argument", str(STUDIES[scheme]),
                 "--format", "json", *extra])
        self.assertEqual(p.returncode, 0, p.stderr)
        return json.loads(p.stdout)

    def test_a4_pages_with_every_font_embedded(self):
        for scheme, path in self.pdf.items():
            info = run(["pdfinfo", path]).stdout
            self.assertRegex(info, r"Page size:\s+595(\.\d+)? x 842", scheme)
            pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
            self.assertGreaterEqual(pages, 4, scheme)
            fonts = run(["pdffonts", path]).stdout.splitlines()[2:]
            self.assertTrue(fonts, scheme)
            for line in fonts:
                # name type... encoding emb sub uni object ID
                self.assertEqual(line.split()[-5], "yes", line)

    def test_title_block_and_student(self):
        for scheme in self.pdf:
            text = self.text(scheme)
            for expected in ("Курс «Тепловые электрические станции»", "Лабораторная работа",
                             "«Исследование экономичности циклов ПТУ»", "Студент: " + STUDENT,
                             "Группа: " + GROUP, "Выводы", f"Схема {scheme}:"):
                self.assertIn(expected, text, (scheme, expected))

    def test_every_cell_of_the_results_table_on_its_row(self):
        for scheme in self.pdf:
            lines = self.text(scheme).splitlines()
            cells = self.study(scheme)["cells"]
            self.assertEqual(len(cells), 15)
            for v, row in enumerate(cells, start=1):
                # A value not computed is an empty cell: no text on the row.
                shown = [cell for cell in row if cell]
                pattern = re.compile(r"^\s*%d\s+" % v + r"\s+".join(map(re.escape, shown)) + r"\s*$")
                self.assertTrue(any(pattern.match(line) for line in lines), (scheme, v, row))

    def test_balance_of_the_variant_of_highest_efficiency(self):
        for scheme in self.pdf:
            text = self.text(scheme)
            KPDt = self.study(scheme)["series"]["KPDt"][:15]
            best = max((k for k in range(15) if KPDt[k] is not None), key=lambda k: KPDt[k]) + 1
            self.assertIn(f"Вариант {best} с наибольшим КПДt", text)
            p = run([CLI, "study", "--scheme", str(scheme), "--argument", str(STUDIES[scheme]),
                     "--points", str(best), "--balance", "--format", "csv"])
            self.assertEqual(p.returncode, 0, p.stderr)
            rows = [line.split(";") for line in p.stdout.splitlines()[1:]]
            ideal = [r[1:] for r in rows if r[0] == "идеальный"]
            real = [r[1:] for r in rows if r[0] == "действительный"]
            self.assertEqual(len(ideal), len(real))
            lines = text.splitlines()
            for (label, a, b), (_, c, d) in zip(ideal, real):
                if label.startswith("КПДt"):
                    label = "КПДt / КПДi варианта"
                # A heading (the flows inside the cycle) has no values.
                pattern = re.compile(r"^\s*" + re.escape(label) +
                                     "".join(r"\s+" + re.escape(v) for v in (a, b, c, d) if v) + r"\s*$")
                self.assertTrue(any(pattern.match(line) for line in lines), (scheme, label, a, b, c, d))


class FailedWrite(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def test_nothing_half_written_is_left(self):
        # A folder that is a file, and a name that is a folder.
        blocker = os.path.join(self.dir.name, "not-a-folder")
        with open(blocker, "w") as f:
            f.write("x")
        taken = os.path.join(self.dir.name, "taken.pdf")
        os.mkdir(taken)
        for target in (os.path.join(blocker, "report.pdf"), taken):
            p = report(target, 1, 1)
            self.assertEqual(p.returncode, 1, target)
            self.assertIn('Не удалось записать файл "%s"' % target, p.stderr)
            self.assertEqual(sorted(os.listdir(self.dir.name)), ["not-a-folder", "taken.pdf"])
            self.assertEqual(os.listdir(taken), [])
        with open(blocker) as f:
            self.assertEqual(f.read(), "x")

    def test_rejected_study_and_usage_errors_write_nothing(self):
        target = os.path.join(self.dir.name, "report.pdf")
        p = report(target, 1, 1, "--P0min=9")
        self.assertEqual(p.returncode, 2)
        self.assertIn("Перепутаны границы диапазона изменения аргумента", p.stderr)
        for args in (["--scheme", "1", target], ["--student", "A", "--group", "B"],
                     ["--colour", "red", "--student", "A", "--group", "B", target]):
            p = run([REPORT, *args])
            self.assertEqual(p.returncode, 64, args)
        self.assertEqual(os.listdir(self.dir.name), [])


class StudyOptions(unittest.TestCase):
    """terba-report takes the study options of terba-cli study: a wrong one is
    refused by both with the same words."""

    WRONG = (["--scheme", "10"], ["--argument=x"], ["--fresh-steam", "0"], ["--wetness", "yes"],
             ["--pump-work"], ["--P0min", "9"], ["--colour", "red"])

    def test_a_wrong_study_option_is_refused_alike(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "report.pdf")
            for wrong in self.WRONG:
                cli = run([CLI, "study", *wrong])
                rep = run([REPORT, "--student", "A", "--group", "B", target, *wrong])
                self.assertEqual((cli.returncode, rep.returncode), (64, 64), wrong)
                self.assertEqual(len(cli.stderr.splitlines()), 1, cli.stderr)
                reason = usage_reason("terba-cli study", cli.stderr.splitlines()[0])
                # The toolkit may say something of its own first.
                refusal = [line for line in rep.stderr.splitlines() if line.startswith("terba-report: ")]
                self.assertEqual(len(refusal), 1, rep.stderr)
                self.assertEqual(usage_reason("terba-report", refusal[0]), reason, wrong)
            self.assertEqual(os.listdir(folder), [])


def usage_reason(program, line):
    """The reason of a usage error's one line, checked for its frame."""
    head, tail = program + ": ", " Подробнее: %s --help" % program
    assert line.startswith(head) and line.endswith(tail), line
    return line[len(head):-len(tail)]


class Arguments(unittest.TestCase):
    """What terba-report is told to do it does, or refuses in one line."""

    def test_empty_name_group_or_file_refused_and_nothing_written(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "report.pdf")
            for args, reason in (
                    (["--student", "", "--group", GROUP, target], "--student не может быть пустым."),
                    (["--student", STUDENT, "--group", "  ", target], "--group не может быть пустым."),
                    (["--student", STUDENT, target], "нужны --student и --group."),
                    (["--student", STUDENT, "--group", GROUP], "не указано имя файла."),
                    (["--student", STUDENT, "--group", GROUP, "-"],
                     "'-' не принимается как имя файла (файл с таким именем указывается как ./-).")):
                p = run([REPORT, *args], lang="C")
                self.assertEqual(p.returncode, 64, args)
                refusal = [line for line in p.stderr.splitlines() if line.startswith("terba-report: ")]
                self.assertEqual([usage_reason("terba-report", line) for line in refusal], [reason], args)
                self.assertEqual(p.stdout, "", args)
            self.assertEqual(os.listdir(folder), [])

    def test_help_is_written_or_its_failure_told(self):
        p = run([REPORT, "--help"])
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertTrue(p.stdout.startswith("usage: terba-report"), p.stdout)
        self.assertIn("'-' is refused", p.stdout)
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        env.update(LANG="C", QT_QPA_PLATFORM="offscreen")
        with open("/dev/full", "w") as full:
            p = subprocess.run([REPORT, "--help"], stdout=full, stderr=subprocess.PIPE,
                               encoding="utf-8", env=env, timeout=120)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(p.stderr.splitlines()[-1],
                         "terba-report: не удалось записать стандартный вывод: нет места на диске")


class Help(unittest.TestCase):
    """The help file describes the three features in a section of its own,
    reached from the contents, with the names the program shows."""

    def test_section_names_the_features_as_the_program_shows_them(self):
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "TERBA_KPD.html")
        with open(path, encoding="utf-8") as f:
            html = f.read()
        anchor = re.search(r'<a name="(topic\d+)">[^<]*энергетический баланс и отчёт</a>', html)
        self.assertIsNotNone(anchor)
        self.assertIn('href="#%s"' % anchor.group(1), html)
        section = html[anchor.end():]
        section = section[:section.find("<h2")] if "<h2" in section else section
        for name in ("«Закрепить кривую»", "«Убрать закреплённые кривые»", "до восьми", "«Баланс»",
                     "--points V --balance", '<span class="btn">Report</span>', "«TERBA»",
                     "«Отчет ГГГГ-ММ-ДД ЧЧ-ММ-СС.pdf»", "<code>terba-report</code>", "«Выводы»"):
            self.assertIn(name, section)


if __name__ == "__main__":
    unittest.main()
