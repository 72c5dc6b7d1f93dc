"""terba-cli study --points V --exergy: the exergy analysis of one variant in
the three formats, the environment's temperature, and its refusals."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import catalogue  # noqa: E402
import test_locale  # noqa: E402
from test_cli import run, study_json  # noqa: E402

REFUSED = "Ошибка в задании t0. Температура окружающей среды не ниже температуры конденсации"
DESTRUCTIONS = {"section", "pump", "separator", "steamReheater", "pressureDrop", "mixing"}


def setUpModule():
    test_locale.require_russian()


def exergy_json(args, variant=1):
    return study_json(args + ["--points", str(variant), "--exergy"])


def two_decimals(x):
    return f"{x:.2f}".replace(".", ",").replace("-0,00", "0,00")


class StudyExergy(unittest.TestCase):

    def test_every_scheme_closes_and_agrees_with_its_study(self):
        for scheme in catalogue.schemes():
            code, d = exergy_json(["--scheme", str(scheme)], 3)
            self.assertEqual(code, 0, scheme)
            e = d["exergy"]
            self.assertEqual(e["ambient"], 20)
            for key, series in (("thermal", "KPDt"), ("internal", "KPDi")):
                p = e[key]
                where = f"scheme {scheme} {key}"
                supplied = sum(l["perFreshSteam"] for l in p["lines"]
                               if l["kind"] in ("boiler", "reheater"))
                destroyed = sum(l["perFreshSteam"] for l in p["lines"] if l["kind"] in DESTRUCTIONS)
                condenser = [l["perFreshSteam"] for l in p["lines"] if l["kind"] == "condenser"]
                self.assertAlmostEqual(supplied, p["supplied"], delta=1e-9, msg=where)
                self.assertAlmostEqual(destroyed, p["destroyed"], delta=1e-9, msg=where)
                self.assertEqual(condenser, [p["condenser"]], where)
                self.assertLess(abs(p["supplied"] - p["netWork"] - p["condenser"] - p["destroyed"]),
                                1e-9 * p["supplied"], where)
                self.assertEqual(p["efficiency"], p["netWork"] / p["supplied"], where)
                self.assertEqual(p["KPD"], d["series"][series][2], where)
                # The heat's exergy is less than the heat: ηex above the efficiency.
                self.assertGreater(p["efficiency"], p["KPD"], where)

    def test_balance_and_exergy_side_by_side_agree_on_the_work(self):
        code, d = study_json(["--scheme", "6", "--points", "2", "--balance", "--exergy"])
        self.assertEqual(code, 0)
        for key in ("thermal", "internal"):
            self.assertAlmostEqual(d["balance"][key]["netWork"], d["exergy"][key]["netWork"],
                                   delta=1e-9)
            self.assertEqual(d["balance"][key]["boilerSteam"], d["exergy"][key]["boilerSteam"])

    def test_text_and_csv_show_the_json_values_rounded(self):
        args = ["--scheme", "4", "--argument", "4"]
        code, d = exergy_json(args, 5)
        self.assertEqual(code, 0)
        code, csv, _ = run(["study"] + args + ["--points", "5", "--exergy", "--format", "csv"],
                           lang=test_locale.RUSSIAN)
        self.assertEqual(code, 0)
        rows = [line.split(";") for line in csv.splitlines()]
        self.assertEqual(rows[0][:2], ["Цикл", "Статья"])
        code, text, _ = run(["study"] + args + ["--points", "5", "--exergy"],
                            lang=test_locale.RUSSIAN)
        self.assertEqual(code, 0)
        self.assertTrue(text.startswith("Температура окружающей среды t0 = 20,00 °C\n"))
        for word, key in (("идеальный", "thermal"), ("действительный", "internal")):
            p = d["exergy"][key]
            shown = {r[1]: r[2:] for r in rows if r[0] == word}
            for l in p["lines"]:
                self.assertEqual(shown[l["label"]],
                                 [two_decimals(l["perFreshSteam"]), two_decimals(l["perBoilerSteam"])])
                self.assertIn(l["label"], text)
            self.assertEqual(shown["Полезная работа"][0], two_decimals(p["netWork"]))
            self.assertEqual(shown["Невязка баланса эксергии"][0], "0,00")

    def test_a_colder_environment_finds_more_exergy_in_the_condenser(self):
        _, warm = exergy_json(["--ambient=30"])
        _, cold = exergy_json(["--ambient", "5,5"])
        self.assertEqual(cold["exergy"]["ambient"], 5.5)
        for key in ("thermal", "internal"):
            self.assertGreater(cold["exergy"][key]["condenser"], warm["exergy"][key]["condenser"])
            self.assertEqual(cold["exergy"][key]["netWork"], warm["exergy"][key]["netWork"])
            self.assertLess(cold["exergy"][key]["efficiency"], warm["exergy"][key]["efficiency"])

    def test_an_environment_at_the_condensing_temperature_is_refused(self):
        # Pk 0,01 MPa condenses at 45,81 °C.
        code, out, err = run(["study", "--points", "1", "--exergy", "--ambient=45.9"],
                             lang=test_locale.RUSSIAN)
        self.assertEqual((code, out, err), (1, "", REFUSED + "\n"))
        code, d = exergy_json(["--ambient=45.9"])
        self.assertEqual(code, 1)
        self.assertEqual(d["error"], REFUSED)
        self.assertIsNone(d["exergy"])
        code, d = exergy_json(["--ambient=45.7"])
        self.assertEqual(code, 0)

    def test_usage_errors(self):
        for args, message in ((["--exergy"], "--exergy задаётся только вместе с --points V"),
                              (["--points", "1", "--ambient=20"], "--ambient задаётся только вместе с --exergy"),
                              (["--points", "1", "--exergy", "--ambient=тепло"],
                               "--ambient принимает температуру в °C")):
            code, out, err = run(["study"] + args)
            self.assertEqual(code, 64, args)
            self.assertEqual(out, "")
            # One line: the reason and the way to the help.
            self.assertEqual(err.splitlines(),
                             ["terba-cli study: " + message + ". Подробнее: terba-cli study --help"])


if __name__ == "__main__":
    unittest.main()
