"""What terba-cli loads: no toolkit for the locale's decimal separator, whose
C-library reading must give what the toolkit gives, and the workbook writer
only for --xlsx, from a module of its own beside the program."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile

CLI = os.environ["TERBA_CLI"]
SEPARATORS = os.environ["TERBA_LOCALE_SEPARATORS"]
BUILD = os.environ["TERBA_BUILD"]
RU_LOCPATH = os.environ["TERBA_RU_LOCPATH"]

# What a console call may load: the C and C++ run times (and the sanitizers'
# in their build). The toolkit, the spreadsheet library and what it brings
# (compression, hashing) are loaded by the workbook module only.
RUNTIME = re.compile(r"^(linux-vdso|ld-linux.*|libc|libm|libstdc\+\+|libgcc_s|libasan|libubsan)\.so")
WORKBOOK_ONLY = re.compile(r"^lib(xlsxwriter|z|minizip|crypto)\.so|^terba-xlsx\.so")


def clean_env(**extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "LD_DEBUG")}
    env.update(extra)
    return env


def run(args, stdin=None, **env):
    return subprocess.run(args, input=stdin, capture_output=True, encoding="utf-8",
                          env=clean_env(**env), timeout=120)


def loaded_objects(args, stdin=None):
    """The file names of the shared objects the dynamic loader loads for
    `args`, and the finished process."""
    p = run(args, stdin=stdin, LANG="C", LD_DEBUG="files")
    names = re.findall(r"file=(\S+) \[\d+\];\s+(?:needed|dynamically loaded) by", p.stderr)
    return {os.path.basename(n) for n in names}, p


class LocaleSeparator(unittest.TestCase):
    """The C library and the toolkit give the same separator, and the right
    one, under the locales generated here (the Russian one by the build)."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="terba-locales-")
        os.symlink(os.path.join(RU_LOCPATH, "ru_RU.UTF-8"), os.path.join(cls.dir, "ru_RU.UTF-8"))
        cls.generated = {"ru_RU.UTF-8"}
        for name in ("de_DE.UTF-8", "en_US.UTF-8"):
            # localedef exits 1 on harmless warnings; the folder decides.
            subprocess.run(["localedef", "-i", name.split(".")[0], "-f", "UTF-8",
                            os.path.join(cls.dir, name)], capture_output=True)
            if os.path.exists(os.path.join(cls.dir, name, "LC_NUMERIC")):
                cls.generated.add(name)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def separators(self, **env):
        p = run([SEPARATORS], LOCPATH=self.dir, **env)
        self.assertEqual(p.returncode, 0, p.stderr)
        return dict(line.split(" ", 1) for line in p.stdout.splitlines())

    def test_same_as_the_toolkit(self):
        self.assertIn("de_DE.UTF-8", self.generated, "localedef could not generate de_DE.UTF-8")
        cases = [
            ({}, "."),
            ({"LANG": "C"}, "."),
            ({"LANG": "C.UTF-8"}, "."),
            ({"LANG": "ru_RU.UTF-8"}, ","),
            ({"LANG": "de_DE.UTF-8"}, ","),
            ({"LANG": "en_US.UTF-8"}, "."),
            # LC_ALL before LC_NUMERIC before LANG.
            ({"LC_ALL": "ru_RU.UTF-8", "LC_NUMERIC": "C", "LANG": "C"}, ","),
            ({"LC_NUMERIC": "de_DE.UTF-8", "LANG": "en_US.UTF-8"}, ","),
            ({"LC_NUMERIC": "C.UTF-8", "LANG": "ru_RU.UTF-8"}, "."),
            # Another category naming a locale that is not installed changes
            # nothing: the separator is the numeric category's.
            ({"LANG": "de_DE.UTF-8", "LC_CTYPE": "xx_XX.UTF-8"}, ","),
            ({"LANG": "ru_RU.UTF-8", "LC_MESSAGES": "xx_XX.UTF-8"}, ","),
        ]
        for env, want in cases:
            named = [v for v in env.values() if "_" in v and not v.startswith("xx")]
            if any(v not in self.generated for v in named):
                continue  # en_US.UTF-8 where localedef lacks its source
            with self.subTest(env=env):
                got = self.separators(**env)
                self.assertEqual(got, {"c": want, "qt": want})

    def test_study_shows_the_separator_of_the_locale(self):
        for lang, want in (("de_DE.UTF-8", ","), ("C.UTF-8", ".")):
            with self.subTest(lang=lang):
                p = run([CLI, "study", "--format", "csv"], LOCPATH=self.dir, LANG=lang)
                self.assertEqual(p.returncode, 0, p.stderr)
                first = p.stdout.splitlines()[1]
                self.assertRegex(first, r"\d" + re.escape(want) + r"\d")
                self.assertNotRegex(first, r"\d" + re.escape("." if want == "," else ",") + r"\d")


class Loading(unittest.TestCase):
    """prop and study load the run times only; --xlsx loads the module."""

    def test_program_links_no_toolkit_nor_spreadsheet_library(self):
        p = subprocess.run(["ldd", CLI], capture_output=True, encoding="utf-8", check=True)
        linked = re.findall(r"^\s*(\S+\.so[.\d]*)", p.stdout, re.M)
        self.assertTrue(linked, p.stdout)
        for name in linked:
            self.assertRegex(os.path.basename(name), RUNTIME)

    def test_calls_without_a_workbook_load_the_run_times_only(self):
        calls = [
            ([CLI, "prop", "h_pt", "10", "500"], None),
            ([CLI, "prop"], "TS_P 1\nh_pt 10 500\n"),
            ([CLI, "study"], None),
            ([CLI, "study", "--scheme", "9", "--argument", "4", "--format", "json"], None),
        ]
        for args, stdin in calls:
            with self.subTest(args=args[1:]):
                names, p = loaded_objects(args, stdin)
                self.assertEqual(p.returncode, 0, p.stderr[-2000:])
                self.assertTrue(names, "LD_DEBUG told nothing")
                self.assertEqual([n for n in names if not RUNTIME.match(n)], [])

    def test_a_workbook_loads_the_module_and_its_library(self):
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "study.xlsx")
            names, p = loaded_objects([CLI, "study", "--xlsx", out])
            self.assertEqual(p.returncode, 0, p.stderr[-2000:])
            self.assertIn("terba-xlsx.so", names)
            self.assertTrue(any(n.startswith("libxlsxwriter.so") for n in names), names)
            self.assertEqual([n for n in names if not RUNTIME.match(n) and not WORKBOOK_ONLY.match(n)],
                             [])
            self.assertTrue(zipfile.is_zipfile(out))


class WorkbookModule(unittest.TestCase):
    """The module is found below the program's prefix, from any folder, in
    the build tree and installed; without it --xlsx fails in Russian."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="terba-module-")
        self.addCleanup(shutil.rmtree, self.dir)

    def workbook(self, cli):
        out = os.path.join(self.dir, "study.xlsx")
        p = subprocess.run([cli, "study", "--scheme", "4", "--argument", "4", "--xlsx", out],
                           capture_output=True, encoding="utf-8", cwd=self.dir,
                           env=clean_env(LANG="C"), timeout=120)
        return p, out

    def test_installed_program_finds_its_module(self):
        # The module's own install rule (the whole tree's is the package
        # tests'), the program beside it where the package puts it.
        prefix = os.path.join(self.dir, "usr")
        subprocess.run(["cmake", "-DCMAKE_INSTALL_PREFIX=" + prefix, "-P",
                        os.path.join(BUILD, "cli", "cmake_install.cmake")],
                       capture_output=True, check=True)
        self.assertTrue(os.path.isfile(os.path.join(prefix, "lib/terba/modules/terba-xlsx.so")))
        os.mkdir(os.path.join(prefix, "bin"))
        shutil.copy(CLI, os.path.join(prefix, "bin"))
        p, out = self.workbook(os.path.join(prefix, "bin/terba-cli"))
        self.assertEqual(p.returncode, 0, p.stderr)
        with zipfile.ZipFile(out) as z:
            self.assertIn("xl/worksheets/sheet1.xml", z.namelist())

    def test_library_takes_its_scratch_files_from_the_module(self):
        # The spreadsheet library must find the module's scratch-file hook
        # (unnamed files beside the workbook) instead of its own named ones.
        out = os.path.join(self.dir, "study.xlsx")
        p = run([CLI, "study", "--xlsx", out], LANG="C", LD_DEBUG="bindings")
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertRegex(p.stderr, r"binding file \S*libxlsxwriter\.so\S* \[\d+\] to \S*terba-xlsx\.so "
                         r"\[\d+\]: normal symbol `lxw_tmpfile'")

    def test_missing_module_is_told_in_russian(self):
        os.mkdir(os.path.join(self.dir, "bin"))
        alone = os.path.join(self.dir, "bin", "terba-cli")
        shutil.copy(CLI, alone)
        p, out = self.workbook(alone)
        self.assertEqual(p.returncode, 1, p.stderr)
        self.assertEqual(p.stderr, "не найден модуль записи книги Excel "
                         + os.path.join(os.path.realpath(self.dir), "lib/terba/modules/terba-xlsx.so") + "\n")
        self.assertFalse(os.path.exists(out))
        # The same program still answers whatever needs no workbook.
        p = run([alone, "prop", "h_pt", "10", "500"], LANG="C")
        self.assertEqual(p.returncode, 0, p.stderr)

    def test_module_that_cannot_be_loaded_is_told_in_russian(self):
        lib = os.path.join(self.dir, "lib", "terba", "modules")
        os.makedirs(lib)
        os.mkdir(os.path.join(self.dir, "bin"))
        with open(os.path.join(lib, "terba-xlsx.so"), "w") as f:
            f.write("not a shared object\n")
        alone = os.path.join(self.dir, "bin", "terba-cli")
        shutil.copy(CLI, alone)
        p, out = self.workbook(alone)
        self.assertEqual(p.returncode, 1, p.stderr)
        self.assertRegex(p.stderr, r"^не удалось загрузить модуль записи книги Excel: .+\n$")
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
