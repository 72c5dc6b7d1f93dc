"""terba-cli run as a program: property calls, streams of calls, studies in
the three formats, exit statuses, under a Russian and the C locale."""
import json
import os
import re
import resource
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import catalogue  # noqa: E402
import test_locale  # noqa: E402

CLI = os.environ.get("TERBA_CLI", "terba-cli")
LOCALES = ("C", test_locale.RUSSIAN)


def setUpModule():
    # The Russian runs below must really be Russian, not C in disguise.
    test_locale.require_russian()


def run(args, lang="C", stdin=None, extra_env=None, stdout=subprocess.PIPE, preexec_fn=None,
        cwd=None):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env["LANG"] = lang
    env.update(extra_env or {})
    p = subprocess.run([CLI] + args, input=stdin, stdout=stdout, stderr=subprocess.PIPE, env=env,
                       encoding="utf-8", timeout=60, preexec_fn=preexec_fn, cwd=cwd)
    return p.returncode, p.stdout, p.stderr


def file_size_limit(n):
    """For preexec_fn: a child that may write files of at most n bytes, and
    that gets an error instead of a signal beyond it."""
    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (n, n))
    return limit


def usage_reason(test, program, err):
    """The reason of a usage error, which is one line with the hint to --help."""
    lines = err.splitlines()
    test.assertEqual(len(lines), 1, err)
    head, tail = program + ": ", " Подробнее: %s --help" % program
    test.assertTrue(lines[0].startswith(head) and lines[0].endswith(tail), lines[0])
    return lines[0][len(head):-len(tail)]


def study_json(args, lang="ru_RU.UTF-8"):
    code, out, err = run(["study", "--format", "json"] + args, lang=lang)
    return code, json.loads(out)


OUT_OF_RANGE = "ЗАДАННЫЕ P И T ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:"
PO_RANGE = " Неверено задан диапазон изменения Po"
NVAR = "  Ошибка в поле Nвар"
SEPARATOR = "Ошибка в задании Pразд. Перед сепаратором перегретый пар "
SERIES = ["X", "P0", "T0", "Pk", "Prasd", "Prasd2", "Tpp", "Tpp2", "Pq",
          "KPDt", "KPDi", "YkVD", "YkSD", "YkND", "KPDtR"]
HEADERS = ["Po,МПа", "To,гр", "Pк,МПа", "Pр,МПа", "Pр2,МПа", "Тпп,гр", "Тпп2,гр",
           "Pq,МПа", "КПДt,%", "КПДi,%", "Yк.вд", "Yк.сд", "Yк.нд"]


class PropSingleCall(unittest.TestCase):
    def test_saturation_temperature_matches_the_published_values(self):
        # IF97 table 35: Ts(0.1 MPa) = 372.755919 K, Ts(1) = 453.035632 K, Ts(10) = 584.149488 K.
        for p, ts in (("0.1", 372.755919), ("1", 453.035632), ("10", 584.149488)):
            code, out, err = run(["prop", "TS_P", p])
            self.assertEqual(code, 0, err)
            self.assertRegex(out, r"^\d+\.\d+\n$")
            self.assertAlmostEqual(float(out), ts - 273.15, delta=1e-6)

    def test_seventeen_digits_and_a_full_stop_under_any_locale(self):
        _, c_out, _ = run(["prop", "TS_P", "1"])
        _, ru_out, _ = run(["prop", "TS_P", "1,0"], lang="ru_RU.UTF-8")
        self.assertEqual(c_out, ru_out)
        digits = re.sub(r"\D", "", c_out)
        self.assertEqual(len(digits.lstrip("0")), 17)
        self.assertEqual(float(c_out), float("%.17g" % float(c_out)))

    def test_several_outputs_separated_by_one_blank(self):
        # On the saturation line at 20 MPa: v' near 0.00204, v'' near 0.0059 m³/kg.
        _, ts, _ = run(["prop", "TS_P", "20"])
        code, out, _ = run(["prop", "VKR_PT", "20", ts.strip()])
        self.assertEqual(code, 0)
        v1, v2 = map(float, out.rstrip("\n").split(" "))
        self.assertAlmostEqual(v1, 0.00204, delta=2e-5)  # liquid side first
        self.assertAlmostEqual(v2, 0.0059, delta=2e-4)
        code, out, _ = run(["prop", "OTSEK", "1,2", "6", "2784", "0,85", "0,01"])
        self.assertEqual(code, 0)
        h2s, h2 = map(float, out.split(" "))
        self.assertLess(h2s, h2)
        self.assertLess(h2, 2784)

    def test_region_code_tab_title(self):
        code, out, _ = run(["prop", "REGION_PT", "20", "360"])
        self.assertEqual((code, out), (0, "31\t\n"))  # codes 31 and 32 set no title
        code, out, _ = run(["prop", "REGION_PT", "0,1", "50"])
        self.assertEqual(code, 0)
        number, title = out.rstrip("\n").split("\t")
        self.assertEqual(number, "1")
        self.assertTrue(title.strip())

    def test_whole_number_arguments(self):
        self.assertEqual(run(["prop", "POWI", "3", "2"])[:2], (0, "8\n"))
        self.assertEqual(run(["prop", "POWI", "10", "0,5"])[:2], (0, "0.0009765625\n"))
        self.assertEqual(run(["prop", "POWI", "2,5", "2"])[0], 64)

    def test_failure_prints_the_units_message_and_status_1(self):
        self.assertEqual(run(["prop", "h_pt", "200", "10"])[:2], (1, OUT_OF_RANGE + "\n"))
        self.assertEqual(run(["prop", "TS_P", "-1"])[:2], (1, "Invalid floating point operation\n"))

    def test_saturation_line_warning_before_the_answer(self):
        _, s, _ = run(["prop", "SSP_P", "1"])
        code, out, _ = run(["prop", "T_PS", "1", s.strip()])
        self.assertEqual(code, 0)
        lines = out.splitlines()
        self.assertEqual(len(lines), 2)
        self.assertIn("T_PS", lines[0])
        self.assertAlmostEqual(float(lines[1]), 453.035632 - 273.15, delta=1e-5)

    def test_entropy_outside_the_fit_shows_the_message_then_the_value(self):
        code, out, _ = run(["prop", "PSP_S", "3"])
        self.assertEqual(code, 0)
        lines = out.splitlines()
        self.assertEqual(len(lines), 2)
        self.assertEqual(lines[0], " Энтропия вне диапазона допустимых значений(9.1558-4.412)")
        float(lines[1])

    def test_usage_errors_status_64(self):
        for args, program, reason in (
                (["prop", "NO_SUCH", "1"], "terba-cli prop", "неизвестная функция NO_SUCH."),
                (["prop", "TS_P"], "terba-cli prop", "функция TS_P принимает аргументы p."),
                (["prop", "TS_P", "1", "2"], "terba-cli prop", "функция TS_P принимает аргументы p."),
                (["prop", "TS_P", "abc"], "terba-cli prop", "'abc' is not a valid floating point value."),
                ([], "terba-cli", "не указана команда."),
                (["nonsense"], "terba-cli", "неизвестная команда 'nonsense'.")):
            for lang in LOCALES:
                code, out, err = run(args, lang=lang)
                self.assertEqual((code, out), (64, ""), args)
                self.assertEqual(usage_reason(self, program, err), reason, args)


class PropStream(unittest.TestCase):
    def test_one_answer_line_per_call_going_on_after_failures(self):
        _, s, _ = run(["prop", "SSP_P", "1"])
        calls = ["TS_P 1", "h_pt 200 10", "", "NO_SUCH 1", "TS_P -1",
                 "T_PS 1 " + s.strip(), "TS_P", "POWI 3 2\r"]
        code, out, err = run(["prop"], stdin="\n".join(calls) + "\n")
        self.assertEqual(code, 0)
        lines = out.splitlines()
        self.assertEqual(len(lines), 7)  # the empty line is no call
        self.assertAlmostEqual(float(lines[0]), 453.035632 - 273.15, delta=1e-6)
        self.assertEqual(lines[1], OUT_OF_RANGE)
        self.assertIn("NO_SUCH", lines[2])
        self.assertEqual(lines[3], "Invalid floating point operation")
        self.assertEqual(lines[4], lines[0])  # on the line: ts itself, warning elsewhere
        self.assertIn("TS_P", lines[5])
        self.assertEqual(lines[6], "8")
        self.assertIn("T_PS", err)  # the warning went to standard error


def table_rows(text):
    """Rows of the text table as cell lists; the first header is two words."""
    rows = []
    for line in text.splitlines():
        cells = line.split()
        if cells[:2] == ["N,", "вар"]:
            cells = ["N, вар"] + cells[2:]
        rows.append(cells)
    return rows


class StudyText(unittest.TestCase):
    def test_default_study_with_a_comma_under_a_russian_locale(self):
        code, out, err = run(["study"], lang="ru_RU.UTF-8")
        self.assertEqual((code, err), (0, ""))
        rows = table_rows(out)
        self.assertEqual(rows[0], ["N, вар"] + HEADERS)
        self.assertEqual(len(rows), 16)
        self.assertEqual(rows[1][:5], ["1", "6,00", "400,0", "0,0100", "2,000"])
        self.assertEqual(rows[8][1], "7,00")
        self.assertEqual(rows[15][1], "8,00")
        for v, row in enumerate(rows[1:], start=1):
            self.assertEqual(row[0], str(v))
            self.assertEqual(row[12:], ["0,000", "0,000"])  # no IP and no LP cylinder
        widths = {len(line) for line in out.splitlines()}
        self.assertEqual(len(widths), 1, "columns are aligned")

    def test_full_stop_under_the_c_locale(self):
        code, out, _ = run(["study"], lang="C")
        self.assertEqual(code, 0)
        self.assertEqual(table_rows(out)[1][1:4], ["6.00", "400.0", "0.0100"])

    def test_lc_all_and_lc_numeric_come_before_lang(self):
        _, out, _ = run(["study", "--Nvar=2"], lang="ru_RU.UTF-8", extra_env={"LC_ALL": "C"})
        self.assertEqual(table_rows(out)[1][1], "6.00")
        _, out, _ = run(["study", "--Nvar=2"], lang="C", extra_env={"LC_NUMERIC": "ru_RU.UTF-8"})
        self.assertEqual(table_rows(out)[1][1], "6,00")

    def test_field_texts_read_as_the_window_reads_them(self):
        a = run(["study", "--P0max=8.5"], lang="ru_RU.UTF-8")
        b = run(["study", "--P0max=8,5"], lang="ru_RU.UTF-8")
        self.assertEqual(a, b)
        self.assertEqual(table_rows(a[1])[15][1], "8,50")

    def test_all_variants_are_printed(self):
        code, out, _ = run(["study", "--Nvar=25"])
        self.assertEqual(code, 0)
        self.assertEqual(len(table_rows(out)), 26)

    def test_rejection_on_stderr_with_status_2(self):
        for args, message in ((["--P0max=21,5"], PO_RANGE), (["--Nvar=1"], NVAR),
                              (["--Nvar=26"], NVAR)):
            code, out, err = run(["study"] + args, lang="ru_RU.UTF-8")
            self.assertEqual((code, out, err), (2, "", message + "\n"), args)

    def test_conversion_error_status_1(self):
        code, out, err = run(["study", "--Pq="])
        self.assertEqual((code, out, err), (1, "", "'' is not a valid floating point value\n"))
        code, out, err = run(["study", "--Nvar=15.0"])
        self.assertEqual((code, err), (1, "'15.0' is not a valid integer value\n"))

    def test_calculator_messages_on_stderr_and_empty_cells(self):
        code, out, err = run(["study", "--scheme", "4", "--argument", "4", "--fresh-steam", "2",
                              "--T0=600"], lang="ru_RU.UTF-8")
        self.assertEqual(code, 0)
        self.assertEqual(err.splitlines(), [SEPARATOR] * 15)
        for line in out.splitlines()[1:]:
            # Variant, eight inputs, then only the missing IP cylinder's 0.
            self.assertEqual(len(line.split()), 10)
            self.assertTrue(line.rstrip().endswith("0,000"))

    def test_usage_errors_status_64(self):
        for args, reason in (
                (["--scheme", "10"], "--scheme принимает значения от 1 до 9."),
                (["--scheme", "0"], "--scheme принимает значения от 1 до 9."),
                (["--argument", "9"], "--argument принимает значения от 1 до 8."),
                (["--fresh-steam", "3"], "--fresh-steam принимает значения от 1 до 2."),
                (["--scheme", "4,5"], "--scheme принимает целое число, а не '4,5'."),
                (["--pump-work", "yes"], "--pump-work принимает on или off."),
                (["--wetness"], "для --wetness нужно значение."),
                (["--format", "xml"], "--format принимает text, csv или json."),
                (["--bogus=1"], "неизвестный параметр --bogus."),
                (["--P0", "6"], "поле задаётся как --P0=ТЕКСТ."),
                (["extra"], "лишнее слово 'extra'."),
                (["--xlsx", ""], "не указано имя файла."),
                (["--xlsx", "-"], "'-' не принимается как имя файла (файл с таким именем указывается как ./-).")):
            code, out, err = run(["study"] + args)
            self.assertEqual((code, out), (64, ""), args)
            self.assertEqual(usage_reason(self, "terba-cli study", err), reason, args)
        self.assertFalse(os.path.exists("-"))


class StudyCsv(unittest.TestCase):
    def test_the_same_cells_semicolon_separated(self):
        for lang in ("ru_RU.UTF-8", "C"):
            _, text, _ = run(["study", "--scheme", "5", "--argument", "4"], lang=lang)
            code, csv, _ = run(["study", "--scheme", "5", "--argument", "4", "--format", "csv"],
                               lang=lang)
            self.assertEqual(code, 0)
            rows = [line.split(";") for line in csv.splitlines()]
            self.assertEqual(rows, table_rows(text))
            self.assertTrue(all(len(r) == 14 for r in rows))

    def test_rejection_on_stderr(self):
        code, out, err = run(["study", "--format", "csv", "--P0min=9"], lang="ru_RU.UTF-8")
        self.assertEqual((code, out, err),
                         (2, "", " Перепутаны границы диапазона изменения аргумента\n"))


class StudyJson(unittest.TestCase):
    def test_finished_study(self):
        code, d = study_json([])
        self.assertEqual(code, 0)
        self.assertIsNone(d["rejection"])
        self.assertIsNone(d["error"])
        self.assertEqual(d["messages"], [])
        self.assertEqual(d["warnings"], [])
        self.assertEqual(list(d["series"]), SERIES)
        for name in SERIES:
            self.assertEqual(len(d["series"][name]), 15, name)
        s = d["series"]
        self.assertEqual(s["X"][0], 6.0)
        self.assertAlmostEqual(s["X"][14], 8.0, delta=1e-12)
        self.assertEqual(s["P0"], s["X"])
        self.assertEqual(s["KPDtR"], s["KPDt"])  # the Rankine cycle computed twice
        self.assertEqual(s["YkSD"], [0] * 15)
        self.assertEqual(len(d["cells"]), 15)
        self.assertTrue(all(len(row) == 13 for row in d["cells"]))
        self.assertEqual(d["cells"][0][:3], ["6,00", "400,0", "0,0100"])
        # Each kept efficiency agrees with its cell.
        for v in range(15):
            self.assertAlmostEqual(float(d["cells"][v][8].replace(",", ".")), s["KPDt"][v],
                                   delta=0.00005 + 1e-12)

    def test_numbers_with_seventeen_significant_digits(self):
        code, out, _ = run(["study", "--format", "json", "--Nvar=2"])
        self.assertEqual(code, 0)
        # 4.497 and 0.2 are not exact doubles; %.17g shows that.
        self.assertIn('"Pq": [4.4969999999999999, 4.4969999999999999]', out)
        self.assertIn('"Prasd2": [0.20000000000000001, 0.20000000000000001]', out)
        self.assertIn('"X": [6, 8]', out)

    def test_cells_follow_the_locale(self):
        _, d = study_json(["--Nvar=2"], lang="C")
        self.assertEqual(d["cells"][1][0], "8.00")

    def test_rejection(self):
        code, d = study_json(["--P0min=9"])
        self.assertEqual(code, 2)
        self.assertEqual(d["rejection"], {
            "message": " Перепутаны границы диапазона изменения аргумента",
            "emptied": ["P0max", "P0min"], "focus": "P0min"})
        self.assertIsNone(d["error"])
        self.assertIsNone(d["series"])
        self.assertEqual(d["cells"], [])
        code, d = study_json(["--argument", "6", "--TppMin=700"])
        self.assertEqual(d["rejection"]["emptied"], ["TppMax", "TppMin"])
        self.assertIsNone(d["rejection"]["focus"])

    def test_impossible_efficiency_refused(self):
        code, d = study_json(["--KPDoiW=85"])
        self.assertEqual(code, 2)
        self.assertEqual(d["rejection"], {
            "message": "Значение КПДoi(вд) должно быть больше 0 и не больше 1",
            "emptied": [], "focus": "KPDoiW"})
        self.assertIsNone(d["series"])

    def test_variant_count_refused(self):
        for nvar in ("0", "1", "26"):
            code, d = study_json(["--Nvar=" + nvar])
            self.assertEqual(code, 2)
            self.assertEqual(d["rejection"], {"message": NVAR, "emptied": [], "focus": None})
            self.assertIsNone(d["series"])

    def test_property_failure_mid_run(self):
        # 600 °C, Po from 6 to 146 MPa: the 11th variant (106 MPa) is out of range.
        code, d = study_json(["--fresh-steam", "2", "--T0=600", "--P0max=146"])
        self.assertEqual(code, 1)
        self.assertEqual(d["error"], OUT_OF_RANGE)
        self.assertIsNone(d["rejection"])
        kpdt = d["series"]["KPDt"]
        self.assertTrue(all(isinstance(x, float) for x in kpdt[:10]))
        self.assertEqual(kpdt[10:], [None] * 5)
        self.assertEqual(d["series"]["P0"][10], 106.0)
        self.assertEqual([row[8:] for row in d["cells"]], [[""] * 5] * 15)
        self.assertEqual(d["cells"][14][0], "146,00")

    def test_conversion_error(self):
        code, d = study_json(["--KPDoiS=8,5,1"])
        self.assertEqual(code, 1)
        self.assertEqual(d["error"], "'8,5,1' is not a valid floating point value")
        self.assertIsNone(d["series"])

    def test_any_bytes_in_a_field_still_give_utf8_json(self):
        # The message quotes the text typed; a byte that is no UTF-8
        # character (here a stray byte, a cut-off sequence, an encoded
        # surrogate) must not make the whole answer undecodable.
        for text, shown in (("шесть", "шесть"), ("\udcff8", "\ufffd8"), ("6\udcd0", "6\ufffd"),
                            ("\udced\udca0\udc80", "\ufffd" * 3)):
            code, out, _ = run(["study", "--format", "json", "--KPDoiS=" + text])
            self.assertEqual(code, 1, text)
            self.assertEqual(json.loads(out)["error"],
                             "'%s' is not a valid floating point value" % shown)

    def test_separator_stops_are_null_and_messages_listed(self):
        code, d = study_json(["--scheme", "4", "--argument", "4", "--fresh-steam", "2",
                              "--T0=600"])
        self.assertEqual(code, 0)
        self.assertEqual(d["messages"], [SEPARATOR] * 15)
        for name in ("KPDt", "KPDi", "YkVD", "YkND"):
            self.assertEqual(d["series"][name], [None] * 15, name)
        self.assertEqual(d["series"]["YkSD"], [0] * 15)
        self.assertTrue(all(isinstance(x, float) for x in d["series"]["KPDtR"]))
        self.assertEqual(d["cells"][0][8:], ["", "", "", "0,000", ""])

    def test_switches(self):
        _, base = study_json([])
        _, nopump = study_json(["--pump-work", "off"])
        _, nowet = study_json(["--wetness", "off"])
        for v in range(15):
            self.assertGreater(nopump["series"]["KPDt"][v], base["series"]["KPDt"][v])
            self.assertEqual(nowet["series"]["KPDt"][v], base["series"]["KPDt"][v])
            self.assertGreater(nowet["series"]["KPDi"][v], base["series"]["KPDi"][v])


POINT_HEADER = ["Точка", "p, МПа", "t, °C", "h, кДж/кг", "s, кДж/(кг·К)", "x", "Доля расхода"]
POINT_KEYS = ["name", "p", "t", "h", "s", "x", "flow"]


def points_json(args, variant, lang="ru_RU.UTF-8"):
    code, d = study_json(args + ["--points", str(variant)], lang=lang)
    return code, d


class StudyPoints(unittest.TestCase):
    """--points V: the state points of one variant of the study."""

    def by_name(self, points):
        named = {p["name"]: p for p in points}
        self.assertEqual(len(named), len(points), "every name once")
        return named

    def test_rankine_points_close_both_balances(self):
        # Turbine work less pump work over the heat from feed water to fresh
        # steam, from the printed points alone.
        code, d = points_json(["--scheme", "1"], 9)
        self.assertEqual(code, 0)
        self.assertEqual(list(d["points"]), ["thermal", "internal"])
        for key, series in (("thermal", "KPDt"), ("internal", "KPDi")):
            pts = d["points"][key]
            self.assertTrue(all(list(p) == POINT_KEYS for p in pts), key)
            self.assertEqual(pts[0]["name"], "Свежий пар")
            self.assertEqual(pts[-1]["name"], "Питательная вода")
            pt = self.by_name(pts)
            work = (pt["Свежий пар"]["h"] - pt["Выход турбины"]["h"]
                    - (pt["После насоса"]["h"] - pt["Конденсатор"]["h"]))
            heat = pt["Свежий пар"]["h"] - pt["Питательная вода"]["h"]
            self.assertAlmostEqual(work / heat, d["series"][series][8], delta=1e-12)
            self.assertEqual(pt["Свежий пар"]["p"], d["series"]["P0"][8])
            self.assertTrue(all(p["flow"] == 1 for p in pts))

    def test_dryness_only_for_wet_states(self):
        _, d = points_json(["--scheme", "2"], 1)
        pt = self.by_name(d["points"]["internal"])
        self.assertIsNone(pt["После насоса"]["x"])   # compressed water
        self.assertIsNone(pt["После ПП"]["x"])       # superheated after the reheater
        self.assertEqual(pt["Свежий пар"]["x"], 1)   # dry saturated
        self.assertEqual(pt["Конденсатор"]["x"], 0)
        self.assertGreater(pt["Выход ЦНД"]["x"], 0.8)
        self.assertLess(pt["Выход ЦНД"]["x"], 1)
        self.assertAlmostEqual(pt["После ПП"]["t"], 450, delta=0.05)

    def test_separator_points_and_flows(self):
        _, d = points_json(["--scheme", "4", "--argument", "4"], 5)
        pt = self.by_name(d["points"]["internal"])
        inlet, steam, water = pt["Вход С"], pt["После С"], pt["Сепарат С"]
        self.assertEqual(steam["x"], 1)
        self.assertEqual(water["x"], 0)
        self.assertEqual(steam["p"], d["series"]["Prasd"][4])
        self.assertAlmostEqual(steam["flow"] + water["flow"], inlet["flow"], delta=1e-15)
        self.assertAlmostEqual(steam["flow"], inlet["x"], delta=1e-12)

    def test_seventeen_significant_digits(self):
        code, out, _ = run(["study", "--format", "json", "--points", "1"], lang="ru_RU.UTF-8")
        self.assertEqual(code, 0)
        # The Rankine condenser: 0.01 MPa is no exact double.
        self.assertIn('"name": "Конденсатор", "p": 0.01, ', out)
        for text in re.findall(r'"h": ([-0-9.e+]+)', out):
            self.assertLessEqual(len(re.sub(r"\D", "", text.split("e")[0]).lstrip("0")), 17)
            self.assertEqual(float(text), float("%.17g" % float(text)))

    def test_text_and_csv_show_the_json_points_rounded(self):
        args = ["--scheme", "9", "--argument", "8", "--PqMax=5,5", "--points", "4"]
        _, d = study_json(args, lang="C")
        for lang, sep in (("ru_RU.UTF-8", ","), ("C", ".")):
            code, csv, err = run(["study", "--format", "csv"] + args, lang=lang)
            self.assertEqual((code, err), (0, ""))
            rows = [line.split(";") for line in csv.splitlines()]
            self.assertEqual(rows[0], ["Цикл"] + POINT_HEADER)
            passes = [("идеальный", d["points"]["thermal"]),
                      ("действительный", d["points"]["internal"])]
            expected = [(word, p) for word, pts in passes for p in pts]
            self.assertEqual(len(rows) - 1, len(expected))
            for row, (word, p) in zip(rows[1:], expected):
                self.assertEqual(row[:2], [word, p["name"]])
                for cell, key, decimals in zip(row[2:], POINT_KEYS[1:], (4, 2, 2, 4, 4, 4)):
                    value = p[key] if key != "flow" else p["flow"]
                    if value is None:
                        self.assertEqual(cell, "", (p["name"], key))
                        continue
                    self.assertIn(sep, cell)
                    self.assertAlmostEqual(float(cell.replace(",", ".")), value,
                                           delta=0.51 * 10 ** -decimals)

            code, text, _ = run(["study"] + args, lang=lang)
            self.assertEqual(code, 0)
            blocks = text.split("\n\n")
            self.assertEqual(len(blocks), 2)
            for block, (title, pts) in zip(blocks, (("Идеальный цикл", passes[0][1]),
                                                   ("Действительный цикл", passes[1][1]))):
                lines = block.strip("\n").split("\n")
                self.assertEqual(lines[0], title)
                self.assertEqual(len(lines), 2 + len(pts))
                for line, p in zip(lines[2:], pts):
                    self.assertTrue(line.startswith(p["name"] + " "), line)
                self.assertEqual(len({len(line) for line in lines[1:]}), 1, "aligned")

    def test_stopped_real_pass_leaves_the_ideal_points(self):
        # Superheated steam of 290 °C: the real expansion to 4.5 MPa stays
        # superheated and the separator stops; the ideal one is wet there.
        args = ["--scheme", "4", "--argument", "4", "--fresh-steam", "2", "--T0=290",
                "--PrasdMin=4", "--PrasdMax=5", "--Nvar=5"]
        code, d = points_json(args, 3)
        self.assertEqual(code, 0)
        self.assertIsNotNone(d["series"]["KPDt"][2])
        self.assertIsNone(d["series"]["KPDi"][2])
        self.assertEqual([p["name"] for p in d["points"]["thermal"]][:3],
                         ["Свежий пар", "Выход ЦВД", "Вход С"])
        self.assertEqual(d["points"]["internal"], [])
        self.assertEqual(d["messages"], [SEPARATOR] * 3)  # the run's, not repeated
        code, d = points_json(args, 5)  # both passes stopped
        self.assertEqual(d["points"], {"thermal": [], "internal": []})

    def test_no_points_without_a_finished_study(self):
        code, d = points_json(["--P0min=9"], 1)
        self.assertEqual(code, 2)
        self.assertIsNone(d["points"])
        code, d = points_json(["--fresh-steam", "2", "--T0=600", "--P0max=146"], 1)
        self.assertEqual(code, 1)
        self.assertIsNone(d["points"])
        code, out, err = run(["study", "--P0min=9", "--points", "1"], lang="ru_RU.UTF-8")
        self.assertEqual((code, out), (2, ""))
        _, d = study_json([])
        self.assertNotIn("points", d)

    def test_variant_outside_the_study_is_a_usage_error(self):
        for args in (["--points", "0"], ["--points", "26"], ["--points", "x"], ["--points"],
                     ["--Nvar=5", "--points", "6"], ["--points", "16"]):
            for fmt in ("text", "json"):
                code, out, err = run(["study", "--format", fmt] + args)
                self.assertEqual((code, out), (64, ""), args)
                self.assertIn("--points", err, args)
        code, d = points_json(["--Nvar=25"], 25)
        self.assertEqual(code, 0)
        self.assertEqual(d["points"]["thermal"][0]["p"], d["series"]["P0"][24])


class StudyBalance(unittest.TestCase):
    """--points V --balance: the energy balance of one variant."""

    def test_json_balance_closes_against_the_series_for_every_scheme(self):
        for scheme in catalogue.schemes():
            code, d = study_json(["--scheme", str(scheme), "--points", "6", "--balance"])
            self.assertEqual(code, 0, scheme)
            self.assertIn("points", d)
            for key, series in (("thermal", "KPDt"), ("internal", "KPDi")):
                b = d["balance"][key]
                self.assertEqual(b["KPD"], d["series"][series][5])
                self.assertAlmostEqual(b["netWork"] / b["heatAdded"], b["KPD"], delta=1e-12)
                kinds = [line["kind"] for line in b["lines"]]
                self.assertEqual(kinds[0], "boiler")
                self.assertIn("condenser", kinds)
                heat = sum(line["perFreshSteam"] for line in b["lines"]
                           if line["kind"] in ("boiler", "reheater"))
                self.assertAlmostEqual(heat, b["heatAdded"], delta=1e-9)
                for line in b["lines"]:
                    self.assertAlmostEqual(line["perBoilerSteam"] * b["boilerSteam"],
                                           line["perFreshSteam"], delta=1e-9)
            # Live steam heats the reheaters of schemes 6 to 9 only.
            self.assertEqual(d["balance"]["thermal"]["boilerSteam"] > 1, scheme >= 6, scheme)

    def test_text_and_csv_show_the_json_values_rounded(self):
        args = ["--scheme", "6", "--points", "2", "--balance"]
        _, d = study_json(args, lang="C")
        for lang, sep in (("ru_RU.UTF-8", ","), ("C", ".")):
            code, csv, err = run(["study", "--format", "csv"] + args, lang=lang)
            self.assertEqual((code, err), (0, ""))
            rows = {(r[0], r[1]): r[2:] for r in (line.split(";") for line in csv.splitlines())}
            for word, key in (("идеальный", "thermal"), ("действительный", "internal")):
                b = d["balance"][key]
                boiler = rows[(word, "Подведенная теплота (в котле)")]
                self.assertIn(sep, boiler[0])
                self.assertAlmostEqual(float(boiler[0].replace(",", ".")),
                                       b["lines"][0]["perFreshSteam"], delta=0.0051)
                self.assertAlmostEqual(float(boiler[1].replace(",", ".")),
                                       b["lines"][0]["perBoilerSteam"], delta=0.0051)
                work = rows[(word, "Полезная работа")]
                self.assertAlmostEqual(float(work[0].replace(",", ".")), b["netWork"],
                                       delta=0.0051)
                # The flows inside the cycle under their heading, without values.
                self.assertEqual(rows[(word, "Внутренние потоки, в баланс не входят:")], ["", ""])
                self.assertIn((word, "Конденсат ПП в питательную воду, сверх конденсата"), rows)
                heating = [line for line in b["lines"] if line["kind"] == "heating"]
                self.assertEqual([line["name"] for line in heating], ["ПП"])
                self.assertAlmostEqual(
                    float(rows[(word, "Теплота, отданная греющим паром в ПП")][0].replace(",", ".")),
                    heating[0]["perFreshSteam"], delta=0.0051)
            code, text, _ = run(["study"] + args, lang=lang)
            self.assertEqual(code, 0)
            blocks = text.split("\n\n")
            self.assertEqual([b.split("\n")[0] for b in blocks],
                             ["Идеальный цикл", "Действительный цикл"])
            for block in blocks:
                lines = block.strip("\n").split("\n")
                self.assertEqual(len({len(line) for line in lines[1:]}), 1, "aligned")
                self.assertTrue(any(line.startswith("Работа ЦВД ") for line in lines))

    def test_stopped_pass_and_unfinished_study(self):
        args = ["--scheme", "4", "--argument", "4", "--fresh-steam", "2", "--T0=290",
                "--PrasdMin=4", "--PrasdMax=5", "--Nvar=5", "--balance"]
        code, d = study_json(args + ["--points", "3"])
        self.assertEqual(code, 0)
        self.assertIsNotNone(d["balance"]["thermal"])
        self.assertIsNone(d["balance"]["internal"])
        code, text, _ = run(["study", "--points", "3"] + args)
        self.assertIn("Действительный цикл не рассчитан", text)
        code, d = study_json(["--P0min=9", "--points", "1", "--balance"])
        self.assertEqual(code, 2)
        self.assertIsNone(d["balance"])
        code, out, err = run(["study", "--balance"])
        self.assertEqual((code, out), (64, ""))
        self.assertEqual(usage_reason(self, "terba-cli study", err),
                         "--balance задаётся только вместе с --points V.")


class StudyWorkbook(unittest.TestCase):
    """--xlsx FILE writes the workbook of the Excel button for a finished study."""

    def setUp(self):
        import tempfile
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "study.xlsx")

    def tearDown(self):
        self.dir.cleanup()

    def test_finished_study_holds_the_table_values(self):
        import openpyxl
        code, out, _ = run(["study", "--scheme", "5", "--argument", "4", "--format", "json",
                            "--xlsx", self.path], lang="C")
        self.assertEqual(code, 0)
        cells = json.loads(out)["cells"]
        sheet = openpyxl.load_workbook(self.path).active
        # Variant v in row 3 + v, result column c in sheet column 3 + c.
        for v, row in enumerate(cells, start=1):
            self.assertEqual(sheet.cell(row=3 + v, column=3).value, v)
            for c, text in enumerate(row, start=1):
                self.assertEqual(sheet.cell(row=3 + v, column=3 + c).value, float(text),
                                 (v, c))

    def test_nothing_written_for_a_rejection(self):
        code, _, _ = run(["study", "--P0min=9", "--xlsx", self.path])
        self.assertEqual(code, 2)
        self.assertFalse(os.path.exists(self.path))

    def test_nothing_written_when_the_points_variant_is_refused(self):
        # The study of 5 variants finishes, but variant 6 makes the command a
        # usage error: a refused command leaves no workbook behind.
        code, out, err = run(["study", "--Nvar=5", "--points", "6", "--xlsx", self.path])
        self.assertEqual((code, out), (64, ""))
        self.assertIn("--points", err)
        self.assertFalse(os.path.exists(self.path))

    def test_unwritable_file_is_an_error(self):
        bad = os.path.join(self.dir.name, "no", "such", "dir", "study.xlsx")
        code, out, err = run(["study", "--xlsx", bad])
        self.assertEqual((code, out), (1, ""))
        self.assertIn(bad, err.splitlines()[-1])

    def test_file_size_limit_leaves_the_old_workbook_whole(self):
        import openpyxl
        code, _, _ = run(["study", "--xlsx", self.path])
        self.assertEqual(code, 0)
        with open(self.path, "rb") as f:
            old = f.read()
        for lang in LOCALES:
            code, out, err = run(["study", "--Nvar=3", "--xlsx", self.path], lang=lang,
                                 preexec_fn=file_size_limit(2000))
            self.assertEqual(code, 1, lang)
            self.assertEqual(err.splitlines()[-1],
                             'Не удалось записать файл "%s": файл слишком велик' % self.path, lang)
            with open(self.path, "rb") as f:
                self.assertEqual(f.read(), old, lang)
            self.assertEqual(os.listdir(self.dir.name), [os.path.basename(self.path)], lang)
        self.assertEqual(openpyxl.load_workbook(self.path).active.cell(row=18, column=3).value, 15)


class Theory(unittest.TestCase):
    """The document a teacher prints is the one the window's Help opens."""

    def setUp(self):
        import tempfile
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        with open(os.environ["TERBA_THEORY_PDF"], "rb") as f:
            self.built = f.read()

    def test_writes_the_built_document_byte_for_byte_over_an_old_file(self):
        path = os.path.join(self.dir.name, "ТЕОРИЯ.pdf")
        with open(path, "wb") as f:
            f.write(b"an older, longer file that must not survive in any part" * 100000)
        code, out, err = run(["theory", path])
        self.assertEqual((code, out, err), (0, "", ""))
        with open(path, "rb") as f:
            written = f.read()
        self.assertTrue(written.startswith(b"%PDF-"))
        self.assertEqual(written, self.built)

    def test_unwritable_file_is_one_line_on_stderr_and_status_1(self):
        path = os.path.join(self.dir.name, "нет такой папки", "theory.pdf")
        for lang in LOCALES:
            code, out, err = run(["theory", path], lang=lang)
            self.assertEqual((code, out), (1, ""), lang)
            self.assertEqual(err, 'Не удалось записать файл "%s": папка не найдена\n' % path, lang)

    def test_failed_write_leaves_the_old_file_and_no_new_one(self):
        folder = os.path.join(self.dir.name, "folder.pdf")
        os.mkdir(folder)
        link = os.path.join(self.dir.name, "link.pdf")
        victim = os.path.join(self.dir.name, "victim")
        with open(victim, "wb") as f:
            f.write(b"someone else's file")
        os.symlink(victim, link)
        old = os.path.join(self.dir.name, "old.pdf")
        with open(old, "wb") as f:
            f.write(b"a good old document " * 1000)
        for lang in LOCALES:
            with self.subTest(lang=lang, case="file-size limit"):
                code, out, err = run(["theory", old], lang=lang, preexec_fn=file_size_limit(100000))
                self.assertEqual((code, out), (1, ""))
                self.assertEqual(err, 'Не удалось записать файл "%s": файл слишком велик\n' % old)
                with open(old, "rb") as f:
                    self.assertEqual(f.read(), b"a good old document " * 1000)
            with self.subTest(lang=lang, case="a folder at the target"):
                code, out, err = run(["theory", folder], lang=lang)
                self.assertEqual((code, out), (1, ""))
                self.assertEqual(err, 'Не удалось записать файл "%s": это не обычный файл\n' % folder)
                self.assertEqual(os.listdir(folder), [])
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["folder.pdf", "link.pdf", "old.pdf", "victim"])
        # A link at the target is replaced by the document, never written through.
        code, _, err = run(["theory", link])
        self.assertEqual((code, err), (0, ""))
        self.assertFalse(os.path.islink(link))
        with open(link, "rb") as f:
            self.assertEqual(f.read(), self.built)
        with open(victim, "rb") as f:
            self.assertEqual(f.read(), b"someone else's file")

    def test_usage_errors_status_64(self):
        # "-" is no file and never standard output: nothing is written.
        for args, reason in ((["theory"], "нужно одно имя файла."),
                             (["theory", "a.pdf", "b.pdf"], "нужно одно имя файла."),
                             (["theory", ""], "не указано имя файла."),
                             (["theory", "-"], "'-' не принимается как имя файла "
                                               "(файл с таким именем указывается как ./-).")):
            code, out, err = run(args, cwd=self.dir.name)
            self.assertEqual((code, out), (64, ""), args)
            self.assertEqual(usage_reason(self, "terba-cli theory", err), reason, args)
        p = subprocess.run([CLI, "theory", "-"], cwd=self.dir.name, capture_output=True, timeout=60)
        self.assertEqual((p.returncode, p.stdout), (64, b""))
        self.assertEqual(os.listdir(self.dir.name), [])
        # A file of that name is written as ./-.
        p = subprocess.run([CLI, "theory", "./-"], cwd=self.dir.name, capture_output=True, timeout=60)
        self.assertEqual(p.returncode, 0, p.stderr)
        with open(os.path.join(self.dir.name, "-"), "rb") as f:
            self.assertEqual(f.read(), self.built)


class StandardOutput(unittest.TestCase):
    """Output that does not reach standard output is a failure of the call."""

    CALLS = (["study"], ["study", "--format", "json"], ["prop", "TS_P", "1"])

    def test_full_disk_is_status_1_with_one_line_on_stderr(self):
        for lang in LOCALES:
            for args in self.CALLS + (["prop"],):
                with self.subTest(lang=lang, args=args), open("/dev/full", "w") as full:
                    stdin = "TS_P 1\nTS_P 2\n" if args == ["prop"] else None
                    code, _, err = run(args, lang=lang, stdout=full, stdin=stdin)
                    self.assertEqual(code, 1)
                    self.assertEqual(err, "terba-cli: не удалось записать стандартный вывод: "
                                          "нет места на диске\n")

    def test_closed_stdout_is_status_1(self):
        for args in self.CALLS:
            with self.subTest(args=args):
                p = subprocess.run([CLI] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   encoding="utf-8", timeout=60, preexec_fn=lambda: os.close(1))
                self.assertEqual(p.returncode, 1)
                self.assertEqual(p.stderr, "terba-cli: не удалось записать стандартный вывод: "
                                           "поток закрыт\n")


class Help(unittest.TestCase):
    """--help of the tool and of every command is written to standard output,
    and a help that does not get there is a failure like any other output."""

    HELPS = ((["--help"], "usage: terba-cli prop NAME ARG..."),
             (["help"], "usage: terba-cli prop NAME ARG..."),
             (["prop", "--help"], "usage: terba-cli prop NAME ARG..."),
             (["study", "--help"], "usage: terba-cli study [--scheme 1-9]"),
             (["study", "--scheme", "4", "--help"], "usage: terba-cli study [--scheme 1-9]"),
             (["theory", "--help"], "usage: terba-cli theory FILE"))

    def setUp(self):
        # A help taken for a file name would be written here, and seen.
        import tempfile
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def test_every_help_is_status_0_on_standard_output(self):
        for args, first in self.HELPS:
            code, out, err = run(args, cwd=self.dir.name)
            self.assertEqual((code, err), (0, ""), args)
            self.assertTrue(out.startswith(first), (args, out[:80]))
        self.assertEqual(os.listdir(self.dir.name), [])
        # Each file argument says what "-" does.
        for args in (["theory", "--help"], ["study", "--help"]):
            self.assertIn("'-' is refused", run(args)[1], args)
        self.assertIn("longer than 64 KiB", run(["prop", "--help"])[1])

    def test_help_to_a_full_disk_is_status_1(self):
        for lang in LOCALES:
            for args, _ in self.HELPS:
                with self.subTest(lang=lang, args=args), open("/dev/full", "w") as full:
                    code, _, err = run(args, lang=lang, stdout=full, cwd=self.dir.name)
                    self.assertEqual(code, 1)
                    self.assertEqual(err, "terba-cli: не удалось записать стандартный вывод: "
                                          "нет места на диске\n")


class StandardInput(unittest.TestCase):
    """A stream of calls that cannot be read is a failure, not its end; a line
    too long for a call is answered once and not kept."""

    def test_unreadable_input_is_status_1_with_one_line(self):
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            for lang in LOCALES:
                with self.subTest(lang=lang, case="a folder"):
                    stdin = os.open(folder, os.O_RDONLY)
                    self.addCleanup(os.close, stdin)
                    p = subprocess.run([CLI, "prop"], stdin=stdin, capture_output=True,
                                       encoding="utf-8", timeout=60, env=dict(os.environ, LANG=lang))
                    self.assertEqual((p.returncode, p.stdout), (1, ""))
                    self.assertEqual(p.stderr, "terba-cli prop: не удалось прочитать стандартный "
                                               "ввод: это папка, а не файл\n")
                with self.subTest(lang=lang, case="closed"):
                    p = subprocess.run([CLI, "prop"], stdin=subprocess.DEVNULL, capture_output=True,
                                       encoding="utf-8", timeout=60, env=dict(os.environ, LANG=lang),
                                       preexec_fn=lambda: os.close(0))
                    self.assertEqual((p.returncode, p.stdout), (1, ""))
                    self.assertEqual(p.stderr, "terba-cli prop: не удалось прочитать стандартный "
                                               "ввод: поток закрыт\n")

    def test_long_lines_answered_once_in_their_place(self):
        ts1 = run(["prop", "TS_P", "1"])[1]
        limit = 64 * 1024
        calls = ["TS_P 1", "TS_P " + "1" * (limit + 1), "TS_P 1",
                 "TS_P" + " " * (limit - 6) + "1",  # exactly the limit: a call
                 "x" * (3 * limit), "TS_P 1"]
        code, out, err = run(["prop"], stdin="\n".join(calls) + "\n" + "y" * (limit + 5))
        self.assertEqual((code, err), (0, ""))
        too_long = "строка длиннее 64 КиБ пропущена\n"
        self.assertEqual(out, ts1 + too_long + ts1 + ts1 + too_long + ts1 + too_long)

    def test_a_huge_line_through_a_pipe_keeps_memory_flat(self):
        import threading
        size = 256 * 1024 * 1024
        proc = subprocess.Popen([CLI, "prop"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        chunk = b"7" * (1 << 20)

        def feed():
            try:
                proc.stdin.write(b"TS_P 1\nTS_P ")
                for _ in range(size // len(chunk)):
                    proc.stdin.write(chunk)
                proc.stdin.write(b"\nTS_P 1\n")
            finally:
                proc.stdin.close()

        feeder = threading.Thread(target=feed)
        feeder.start()
        out = proc.stdout.read()
        err = proc.stderr.read()
        feeder.join()
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        self.assertEqual((proc.returncode, err), (0, b""))
        ts1 = run(["prop", "TS_P", "1"])[1].encode()
        self.assertEqual(out, ts1 + "строка длиннее 64 КиБ пропущена\n".encode() + ts1)
        # Keeping the line would take its 256 MiB at least; ru_maxrss is in KiB.
        self.assertLess(usage.ru_maxrss, 64 * 1024, "the long line was kept")


class PropStreamBlocks(unittest.TestCase):
    """A piped stream is answered a block at a time; a terminal line by line."""

    def test_long_piped_stream_answers_every_line_in_order(self):
        lines = []
        for i in range(5000):
            lines.append("TS_P %d" % (1 + i % 20))
            if i % 997 == 0:
                lines.append("TS_P 1000")  # out of range: answered in its place
        code, out, err = run(["prop"], stdin="\n".join(lines))  # no final newline
        self.assertEqual(code, 0)
        answers = out.splitlines()
        self.assertEqual(len(answers), len(lines))
        single = {p: run(["prop", "TS_P", str(p)])[1].strip() for p in (1, 7, 20, 1000)}
        for line, answer in zip(lines, answers):
            p = int(line.split()[1])
            if p in single:
                self.assertEqual(answer, single[p], line)

    def test_terminal_sees_each_answer_before_the_next_line(self):
        import pty
        import select
        # Typed at a terminal, answers piped on (`terba-cli prop | tee log`):
        # each answer must leave before the next line is typed.
        main, sub = pty.openpty()
        proc = subprocess.Popen([CLI, "prop"], stdin=sub, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, env=dict(os.environ, LANG="C"))
        os.close(sub)
        answers = proc.stdout.fileno()
        try:
            for p in ("1", "10"):
                os.write(main, ("TS_P %s\n" % p).encode())
                seen = b""
                expected = run(["prop", "TS_P", p])[1].strip().encode()
                while expected not in seen:
                    ready, _, _ = select.select([answers], [], [], 30)
                    self.assertTrue(ready, "no answer to TS_P %s while the terminal waits" % p)
                    seen += os.read(answers, 4096)
            os.write(main, b"\x04")  # end of input at the terminal
            self.assertEqual(proc.wait(timeout=30), 0)
        finally:
            if proc.poll() is None:
                proc.kill()
            proc.stdout.close()
            os.close(main)


if __name__ == "__main__":
    unittest.main()
