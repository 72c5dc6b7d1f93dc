"""terba-report run as a program: the lab report of three studies in one
document read back with poppler's tools, and writes that fail."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
from decimal import ROUND_HALF_UP, Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import catalogue  # noqa: E402

REPORT = os.environ.get("TERBA_REPORT", "terba-report")
CLI = os.environ.get("TERBA_CLI", "terba-cli")
STUDENT = "Петров Пётр Петрович"
GROUP = "ТЭ-21"
TEACHER = "Сергеев Сергей Сергеевич"
UNIVERSITY = "Энергетический университет имени Примера"

# The studies of the report: their options, heading, the columns of the
# program's 13 that the scheme uses (inputs 0..7, outputs 8..12) and the
# variants that stop. Scheme 9 over Pр2 stops from the variant where the
# steam before the second separator is superheated.
STUDIES = [
    {"options": ["--scheme", "1", "--argument", "1"], "heading": "Исследование 1: схема 1, аргумент Po",
     "columns": [0, 1, 2, 8, 9, 10]},
    {"options": ["--scheme", "4", "--argument", "4"], "heading": "Исследование 2: схема 4, аргумент Pр",
     "columns": [0, 1, 2, 3, 8, 9, 10, 12]},
    {"options": ["--scheme", "9", "--argument", "5", "--Prasd2min=0,1", "--Prasd2max=1"],
     "heading": "Исследование 3: схема 9, аргумент Pр2", "columns": [0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12]},
]


def run(cmd, lang="ru_RU.UTF-8", config=None):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env.update(LANG=lang, QT_QPA_PLATFORM="offscreen")
    if config:
        env["XDG_CONFIG_HOME"] = config
    return subprocess.run(cmd, capture_output=True, encoding="utf-8", env=env, timeout=300)


def report(path, scheme, argument, *extra):
    return run([REPORT, "--scheme", str(scheme), "--argument", str(argument), *extra,
                "--student", STUDENT, "--group", GROUP, path])


def percent(cell):
    """The table's fraction "0,3607" as the report's per cent "36,07"."""
    if not cell:
        return "—"
    return format(Decimal(cell.replace(",", ".")) * 100, ".2f").replace(".", ",")


def number(text):
    return Decimal(text.replace(",", ".").replace("\u2212", "-"))


class Report(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        # The user's settings file names the university; the rest stays default.
        config = os.path.join(cls.dir.name, "config")
        os.makedirs(os.path.join(config, "TERBA"))
        with open(os.path.join(config, "TERBA", "report.conf"), "w", encoding="utf-8") as f:
            f.write("[report]\nuniversity=%s\nwork_number=3\n" % UNIVERSITY)
        cls.pdf = os.path.join(cls.dir.name, "report.pdf")
        studies = []
        for s in STUDIES:
            studies += ["--study", " ".join(s["options"])]
        p = run([REPORT, "--student", STUDENT, "--group", GROUP, "--teacher", TEACHER, *studies, cls.pdf],
                config=config)
        if p.returncode != 0:
            raise RuntimeError("terba-report failed: " + p.stderr)
        cls.pages = int(re.search(r"Pages:\s+(\d+)", run(["pdfinfo", cls.pdf]).stdout).group(1))
        cls.text = run(["pdftotext", "-layout", cls.pdf, "-"]).stdout
        cls.lines = cls.text.splitlines()
        # Each study's part of the text, from its heading to the next one.
        cls.parts = []
        for k, s in enumerate(STUDIES):
            begin = cls.text.index(s["heading"])
            end = cls.text.index(STUDIES[k + 1]["heading"]) if k + 1 < len(STUDIES) else len(cls.text)
            cls.parts.append(cls.text[begin:end])
        cls.json = []
        for s in STUDIES:
            p = run([CLI, "study", *s["options"], "--format", "json"])
            assert p.returncode == 0, p.stderr
            cls.json.append(json.loads(p.stdout))

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def has_row(self, text, cells, what):
        pattern = re.compile(r"^\s*" + r"\s+".join(map(re.escape, cells)) + r"\s*$")
        self.assertTrue(any(pattern.match(line) for line in text.splitlines()), (what, cells))

    def test_a4_pages_fonts_embedded_only_scheme_pictures_and_page_numbers(self):
        info = run(["pdfinfo", self.pdf]).stdout
        self.assertRegex(info, r"Page size:\s+595(\.\d+)? x 842")
        fonts = run(["pdffonts", self.pdf]).stdout.splitlines()[2:]
        self.assertTrue(fonts)
        for line in fonts:
            self.assertEqual(line.split()[-5], "yes", line)
        # The charts and the T-s diagrams are vectors: one picture per scheme.
        images = run(["pdfimages", "-list", self.pdf]).stdout.splitlines()[2:]
        self.assertEqual(len(images), len(STUDIES), images)
        for k in range(2, self.pages + 1):
            page = run(["pdftotext", "-f", str(k), "-l", str(k), "-layout", self.pdf, "-"]).stdout
            self.assertIn("стр. %d из %d" % (k, self.pages), page)
        first = run(["pdftotext", "-f", "1", "-l", "1", self.pdf, "-"]).stdout
        self.assertNotIn("стр. ", first)

    def test_no_page_ends_with_a_heading(self):
        for k in range(2, self.pages + 1):
            page = run(["pdftotext", "-f", str(k), "-l", str(k), self.pdf, "-"]).stdout
            lines = [l.strip() for l in page.splitlines() if l.strip() and not l.strip().startswith("стр. ")]
            self.assertTrue(lines, k)
            self.assertNotRegex(lines[-1], r"^\d+(\.\d+)?\. \S", (k, lines[-1]))

    def test_title_page_sections_and_signatures(self):
        first = run(["pdftotext", "-f", "1", "-l", "1", self.pdf, "-"]).stdout
        for expected in (UNIVERSITY, "Кафедра тепловых электрических станций", "Отчёт о лабораторной работе № 3",
                         "«Исследование экономичности циклов ПТУ»", "по курсу «Тепловые электрические станции»",
                         "Выполнил: студент " + STUDENT, "Группа: " + GROUP, "Проверил: " + TEACHER,
                         "Дата: "):
            self.assertIn(expected, first)
        for expected in ("1. Цель работы", "2. Методика расчёта", "3. " + STUDIES[0]["heading"],
                         "4. " + STUDIES[1]["heading"], "5. " + STUDIES[2]["heading"], "6. Выводы",
                         "7. Литература", "Выполнил: студент гр. " + GROUP, "Проверил:", "Оценка"):
            self.assertIn(expected, self.text)
        for k, part in enumerate(self.parts, start=3):
            for sub in ("Схема установки", "Исходные данные", "Результаты расчёта", "Графики",
                        "Выигрыш по сравнению с циклом Ренкина", "Расчёт варианта", "Выводы по исследованию"):
                self.assertRegex(part, r"%d\.\d\. %s" % (k, sub))
            self.assertIn("Обозначения на схеме", part)

    def test_every_result_cell_in_per_cent_on_its_row(self):
        for s, data, part in zip(STUDIES, self.json, self.parts):
            self.assertEqual(len(data["cells"]), 15)
            for v, row in enumerate(data["cells"], start=1):
                cells = [str(v)]
                for c in s["columns"]:
                    if c == 1:  # dry saturated steam: To is ts(Po)
                        ts = float(run([CLI, "prop", "TS_P", str(data["series"]["P0"][v - 1])]).stdout)
                        cells.append(format(Decimal(repr(ts)), ".1f").replace(".", ","))
                    elif c in (8, 9):
                        cells.append(percent(row[c]))
                    else:
                        cells.append(row[c] or "—")
                self.has_row(part, cells, (s["heading"], v))

    def test_stopped_variants_are_named_with_their_message(self):
        data = self.json[2]
        stopped = [v for v, row in enumerate(data["cells"], start=1) if not row[9]]
        self.assertEqual(stopped, list(range(stopped[0], 16)))
        message = data["messages"][0].strip()
        said = re.sub(r"\s+", " ", self.parts[2])
        self.assertIn("Варианты %d–15 не рассчитаны (прочерк в таблице): «%s»" % (stopped[0], message), said)
        for part in self.parts[:2]:
            self.assertNotIn("не рассчитаны", part)

    def test_gain_over_rankine_is_the_tables_numbers(self):
        for s, data, part in zip(STUDIES[1:], self.json[1:], self.parts[1:]):
            argument = s["columns"][3 if s is STUDIES[1] else 4]
            for v, row in enumerate(data["cells"], start=1):
                t = percent(row[8])
                r = format(Decimal(repr(data["series"]["KPDtR"][v - 1])) * 100, ".2f").replace(".", ",")
                if t == "—":
                    self.has_row(part, [str(v), row[argument], t, r, "—", "—"], v)
                    continue
                gain = number(t) - number(r)
                relative = (gain / number(r) * 100).quantize(Decimal("0.01"))
                texts = [format(gain, ".2f").replace(".", ",").replace("-", "−"),
                         format(relative, ".2f").replace(".", ",").replace("-", "−")]
                texts = [x.replace("−", "-") for x in texts]
                pattern = [str(v), row[argument], t, r, *texts]
                lines = [line.replace("\u2212", "-") for line in part.splitlines()]
                self.has_row("\n".join(lines), pattern, v)
        self.assertIn("Схема 1 — сам цикл Ренкина", self.parts[0])

    def test_best_variant_worked_and_its_balance_rounded(self):
        for s, data, part in zip(STUDIES, self.json, self.parts):
            KPDt = data["series"]["KPDt"][:15]
            best = max((k for k in range(15) if KPDt[k] is not None), key=lambda k: KPDt[k]) + 1
            self.assertIn("Расчёт варианта %d с наибольшим КПДt" % best, part)
            shown = percent(data["cells"][best - 1][8])
            flat = re.sub(r"\s+", " ", part)
            self.assertIn("Программа даёт КПДt = %s %%" % shown, flat)
            ratio = re.search(r"КПДt = l / q = [\d,]+ / [\d,]+ = ([\d,]+)", flat)
            self.assertIsNotNone(ratio)
            self.assertLess(abs(number(ratio.group(1)) - Decimal(repr(KPDt[best - 1]))), Decimal("0.0002"))
            p = run([CLI, "study", *s["options"], "--points", str(best), "--balance", "--format", "csv"])
            self.assertEqual(p.returncode, 0, p.stderr)
            rows = [line.split(";") for line in p.stdout.splitlines()[1:]]
            ideal = [r[1:] for r in rows if r[0] == "идеальный"]
            real = [r[1:] for r in rows if r[0] == "действительный"]
            self.assertEqual(len(ideal), len(real))
            for (label, a, _), (_, c, _) in zip(ideal, real):
                if label.startswith("Полезная работа /"):
                    break  # the check rows: a sentence in the report
                if not a and not c:
                    # A heading (the flows inside the cycle) has no values.
                    self.assertRegex(part, r"(?m)^\s*" + re.escape(label) + r"\s*$")
                    continue
                found = re.search(r"^\s*" + re.escape(label) + r"\s+(-?[\d,]+)\s+(-?[\d,]+)\s*$", part, re.M)
                self.assertIsNotNone(found, (s["heading"], label))
                for shown_value, value in zip(found.groups(), (a, c)):
                    self.assertEqual(len(shown_value.split(",")[1]), 1, shown_value)
                    self.assertLessEqual(abs(number(shown_value) - number(value)), Decimal("0.051"), label)
            self.assertNotIn("Расхождение", part)
            self.assertIn("Проверка по первому закону термодинамики", flat)

    def test_no_value_is_parted_from_its_unit_or_its_sign_at_a_line_end(self):
        lines = [l.strip() for l in run(["pdftotext", self.pdf, "-"]).stdout.splitlines() if l.strip()]
        parted = [(a, b) for a, b in zip(lines, lines[1:])
                  if (re.search(r"\d$", a) and re.match(r"(МПа|°C|кДж|%|К\b|п\. п\.)", b))
                  or re.search(r"[=≈]$", a) or re.match(r"[=≈] ", b)]
        self.assertEqual(parted, [])

    def test_conclusion_prompts_come_from_the_study(self):
        for data, part in zip(self.json, self.parts):
            flat = re.sub(r"\s+", " ", part)
            self.assertIn("Наибольший КПДt = ", flat)
            self.assertIn("Наибольшая влажность на выходе", flat)
        self.assertRegex(re.sub(r"\s+", " ", self.parts[1]), r"Выигрыш над циклом Ренкина в этом варианте [\d,]+ п\. п\.")

    def test_exergy_of_the_best_variant_is_the_consoles(self):
        for k, (s, data, part) in enumerate(zip(STUDIES, self.json, self.parts), start=3):
            best = best_variant(data)
            self.assertRegex(part, r"%d\.\d\. Эксергетический анализ при t0 = 20 °C" % k)
            section = exergy_section(part)
            exergy = cli_exergy(s["options"], best)
            ideal, real = exergy["thermal"], exergy["internal"]
            rows = [(l["label"], l["perFreshSteam"], r["perFreshSteam"]) for l, r in zip(ideal["lines"], real["lines"])]
            self.assertEqual([l["label"] for l in ideal["lines"]], [l["label"] for l in real["lines"]])
            for label, key in (("Подведенная эксергия", "supplied"), ("Разрушено всего", "destroyed"),
                               ("Полезная работа", "netWork")):
                rows.append((label, ideal[key], real[key]))
            for label, a, b in rows:
                self.has_row(section, [label, kj(a), kj(b)], (s["heading"], label))
            self.has_row(section, ["Эксергетический КПД ηex, %", per_cent(ideal["efficiency"]),
                                   per_cent(real["efficiency"])], s["heading"])
            self.has_row(section, ["КПДt идеального, КПДi действительного цикла, %", per_cent(ideal["KPD"]),
                                   per_cent(real["KPD"])], s["heading"])
            flat = re.sub(r"\s+", " ", section)
            self.assertIn("Таблица", flat)
            self.assertIn("Баланс эксергии сходится", flat)
            self.assertIn("Где теряется работоспособность", flat)
            self.assertNotIn("Невязка", flat)

    def test_exergy_sweep_chart_legend_and_prompt_come_from_the_console(self):
        for s, data, part in zip(STUDIES, self.json, self.parts):
            # The real cycle's losses of every computed variant, by label.
            losses, efficiency = {}, {}
            for v in range(1, 16):
                exergy = cli_exergy(s["options"], v)
                real = exergy and exergy["internal"]
                if not real:
                    continue
                efficiency[v] = real["efficiency"]
                for line in real["lines"]:
                    if line["kind"] not in ("boiler", "reheater", "condenser"):
                        losses.setdefault(line["label"], {})[v] = line["perFreshSteam"]
            largest = sorted(losses, key=lambda label: -max(losses[label].values()))[:3]
            section = exergy_section(part)
            flat = re.sub(r"\s+", " ", section)
            # The sweep's chart lies between the caption of the bar chart and its own.
            chart = flat[flat.index("и отведённая в конденсаторе"):flat.index("Эксергетический КПД (вверху)")]
            for name in ["ηex действительного цикла", "Потеря эксергии, кДж/кг", *largest]:
                self.assertIn(name, chart, (s["heading"], name))
            # The losses' axis starts at zero, so that their sizes compare by eye.
            self.assertIn(" 0 ", " %s " % chart, s["heading"])
            most = max(largest, key=lambda label: max(losses[label].values()) - min(losses[label].values()))
            low = min(losses[most], key=losses[most].get)
            high = max(losses[most], key=losses[most].get)
            said = re.sub(r"\s+", " ", part[part.index("Выводы по исследованию"):])
            prompt = re.search(r"Из потерь эксергии аргумент сильнее всего меняет статью «([^»]+)»: "
                               r"от ([\d,]+) кДж/кг при \S+ = ([\d,]+) \S+ до ([\d,]+) кДж/кг при \S+ = ([\d,]+) \S+; "
                               r"ηex действительного цикла в исследовании — от ([\d,]+) % до ([\d,]+) %", said)
            self.assertIsNotNone(prompt, s["heading"])
            argument = int(s["options"][3]) - 1  # the argument's column among the table's
            self.assertEqual(prompt.groups(), (
                most, kj(losses[most][low]), data["cells"][low - 1][argument], kj(losses[most][high]),
                data["cells"][high - 1][argument], per_cent(min(efficiency.values())),
                per_cent(max(efficiency.values()))), s["heading"])


def best_variant(data):
    """The variant of highest KPDt in terba-cli's answer."""
    KPDt = data["series"]["KPDt"][:15]
    return max((k for k in range(15) if KPDt[k] is not None), key=lambda k: KPDt[k]) + 1


def cli_exergy(options, variant):
    """terba-cli's exergy analysis of one variant; None where it has none."""
    p = run([CLI, "study", *options, "--points", str(variant), "--exergy", "--format", "json"])
    assert p.returncode == 0, p.stderr
    return json.loads(p.stdout)["exergy"]


def rounded(value, places):
    """A value as the report rounds it: half away from zero, no minus on a zero."""
    shown = Decimal(value).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    return format(abs(shown) if shown == 0 else shown, "f").replace(".", ",").replace("-", "−")


def kj(value):
    return rounded(value, 1)


def per_cent(fraction):
    return rounded(Decimal(fraction) * 100, 2)


def exergy_section(part):
    """A study's exergy analysis, from its heading to its conclusions."""
    begin = part.index("Эксергетический анализ при t0")
    return part[begin:part.index("Выводы по исследованию", begin)]


class ExergyRefused(unittest.TestCase):
    """Without the pumps' work, or with the condenser colder than the
    environment, the analysis is refused: the report says so in one sentence
    with the program's message, and draws none of its charts."""

    CASES = (["--scheme", "4", "--argument", "4", "--pump-work", "off"],
             ["--scheme", "1", "--argument", "3", "--Pkmin=0,002", "--Pkmax=0,01"])

    def test_refused_in_one_sentence(self):
        for options in self.CASES:
            data = json.loads(run([CLI, "study", *options, "--format", "json"]).stdout)
            best = best_variant(data)
            p = run([CLI, "study", *options, "--points", str(best), "--exergy", "--format", "json"])
            message = json.loads(p.stdout)["error"]
            self.assertTrue(message, options)
            with tempfile.TemporaryDirectory() as folder:
                target = os.path.join(folder, "report.pdf")
                p = run([REPORT, *options, "--student", STUDENT, "--group", GROUP, target])
                self.assertEqual(p.returncode, 0, p.stderr)
                text = re.sub(r"\s+", " ", run(["pdftotext", target, "-"]).stdout)
                images = run(["pdfimages", "-list", target]).stdout.splitlines()[2:]
            self.assertIn("Эксергетический анализ при t0 = 20 °C", text)
            self.assertIn("Эксергетический анализ варианта %d не выполнен: «%s»." % (best, message), text)
            for drawn in ("Где теряется работоспособность", "Эксергетический КПД (вверху)", "Из потерь эксергии"):
                self.assertNotIn(drawn, text, options)
            self.assertEqual(len(images), 1, images)


class SchemeSymbols(unittest.TestCase):
    """The symbols the report explains are those of the scheme's picture: each
    one it names is on the picture, and each component label of the picture
    is explained."""

    # Labels of the pictures that stand for a component or a quantity.
    COMPONENTS = {"ПГ", "Т", "ЦВД", "ЦСД", "ЦНД", "Г", "К", "ПН", "ПП", "ПП1", "ПП2", "С", "С1", "С2",
                  "ДН", "ДН1", "ДН2", "ДН3", "Po", "to", "Pк", "Pр", "Pр2", "Tпп", "Tпп2", "tпп", "Pq"}

    def test_every_scheme(self):
        pictures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Ris_SXEM", "src")
        with tempfile.TemporaryDirectory() as folder:
            for scheme in catalogue.schemes():
                with open(os.path.join(pictures, "Sx%dB.svg" % scheme), encoding="utf-8") as f:
                    labels = set()
                    for text in re.findall(r"<text[^>]*>([^<]*)</text>", f.read()):
                        labels.update(part.strip() for part in text.split(","))
                target = os.path.join(folder, "r%d.pdf" % scheme)
                steam = ["--fresh-steam", "2"] if scheme in (2, 3) else []
                p = report(target, scheme, 4 if scheme != 1 else 1, *steam)
                self.assertEqual(p.returncode, 0, p.stderr)
                text = re.sub(r"\s+", " ", run(["pdftotext", target, "-"]).stdout)
                listed = re.search(r"Обозначения на схеме: (.*?)\. 3\.2\.", text)
                self.assertIsNotNone(listed, scheme)
                explained = set()
                for entry in listed.group(1).split("; "):
                    symbols, _, meaning = entry.partition(" — ")
                    self.assertTrue(meaning, (scheme, entry))
                    explained.update(s.strip() for s in symbols.split(","))
                self.assertEqual(explained - labels, set(), scheme)
                self.assertEqual((labels & self.COMPONENTS) - explained, set(), scheme)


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


    def test_a_wrong_study_in_a_study_option_is_refused_naming_it(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "report.pdf")
            cases = (
                (["--study", "--scheme 1", "--study", "--scheme 10"], "--study 2: --scheme принимает значения от 1 до 9."),
                (["--study", "--scheme 1 --colour red"], "--study 1: неизвестный параметр --colour."),
                (["--scheme", "4", "--study", "--scheme 1"],
                 "с --study параметры каждого исследования пишутся внутри его --study."),
                (["--study", "--scheme '4"], "--study 1: незакрытая кавычка в \"--scheme '4\"."),
            )
            for args, said in cases:
                p = run([REPORT, "--student", "A", "--group", "B", *args, target])
                self.assertEqual(p.returncode, 64, args)
                refusal = [line for line in p.stderr.splitlines() if line.startswith("terba-report: ")]
                self.assertEqual([usage_reason("terba-report", line) for line in refusal], [said], args)
            # A study rejected by its range stops the report as terba-cli would.
            p = run([REPORT, "--student", "A", "--group", "B", "--study", "--scheme 1",
                     "--study", "--scheme 1 --P0min=9", target])
            self.assertEqual(p.returncode, 2)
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

    def test_help_names_the_schemes_and_arguments_as_the_console_does(self):
        # Both helps are made from the catalogues: the ranges and the
        # arguments' names of the two front ends agree.
        report = run([REPORT, "--help"]).stdout
        study = run([CLI, "study", "--help"]).stdout
        ranges = re.search(r"\[--scheme 1-(\d+)\] \[--argument 1-(\d+)\]", study)
        names = re.search(r"^Arguments: (.*)\.$", study, re.M)
        self.assertTrue(ranges and names, study)
        self.assertIn("  --scheme 1-%s  the plant scheme" % ranges.group(1), report)
        self.assertIn("  --argument 1-%s  the argument: %s\n" % (ranges.group(2), names.group(1)), report)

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
    """The help file describes the held curves, the balance and the report
    (how it is assembled and handed in, its settings file) in a section of its
    own, reached from the contents, with the names the program shows."""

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
                     "«Отчет ГГГГ-ММ-ДД ЧЧ-ММ-СС.pdf»", "<code>terba-report</code>", "«Выводы»",
                     '<span class="btn">В отчёт</span>', "«Имена в отчёте…»", "/etc/terba/report.conf",
                     "~/.config/TERBA/report.conf", '--study "ПАРАМЕТРЫ"', "Как собрать и сдать отчёт",
                     "«стр. k из n»"):
            self.assertIn(name, section)


if __name__ == "__main__":
    unittest.main()
