"""The program as installed: into a temporary prefix with DESTDIR, and as
unpacked from the Debian package that scripts/package builds. The programs
of both trees are run from an unrelated folder and must find everything they
read; the desktop entry, the AppStream metadata and the manual pages must
pass their validators. Nothing is installed on the machine."""
import glob
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ["TERBA_BUILD"]
BUILD_CLI = os.environ["TERBA_CLI"]
THEORY_PDF = os.environ["TERBA_THEORY_PDF"]
PROBE_PATH = os.environ["TERBA_PROBE_PATH"]
VERSION = os.environ["TERBA_VERSION"]

# Every file the package must carry, below usr/.
INSTALLED = [
    "bin/terba", "bin/terba-cli", "bin/terba-report",
    "share/applications/terba.desktop",
    "share/metainfo/terba.metainfo.xml",
    "share/icons/hicolor/scalable/apps/terba.svg",
    *[f"share/icons/hicolor/{n}x{n}/apps/terba.png" for n in (16, 22, 24, 32, 48, 64, 128, 256)],
    "share/man/man1/terba.1.gz", "share/man/man1/terba-cli.1.gz",
    "share/man/man1/terba-report.1.gz",
    "share/doc/terba/copyright", "share/doc/terba/changelog.Debian.gz",
    "share/lintian/overrides/terba",
    "share/terba/TERBA_KPD.html", "share/terba/DopFile/TestVopr.txt",
    *[f"share/terba/Ris_SXEM/Sx{n}B.bmp" for n in range(1, 10)],
]


def run(cmd, cwd=None, env=None, timeout=120):
    full_env = {k: v for k, v in os.environ.items()
                if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    full_env.update(LANG="C", QT_QPA_PLATFORM="offscreen")
    full_env.update(env or {})
    return subprocess.run(cmd, cwd=cwd, env=full_env, capture_output=True,
                          encoding="utf-8", timeout=timeout)


def help_options(text):
    """The names --help lists: commands, options, fields and functions."""
    names = set(re.findall(r"--[A-Za-z][\w-]*", text))
    names |= set(re.findall(r"^usage: terba-cli (\w+)", text, re.M))
    functions = text.split("Functions:\n", 1)[1]
    names |= set(re.findall(r"^  (\w+)", functions.split("\n\n", 1)[0], re.M))
    return names


class ProgramsRun:
    """The checks a tree of programs passes wherever it came from; `usr` is
    its usr/ folder, set up by the class."""
    usr = None

    def setUp(self):
        self.elsewhere = tempfile.mkdtemp(prefix="terba-elsewhere-")
        self.addCleanup(shutil.rmtree, self.elsewhere)

    def installed(self, relative):
        return os.path.join(self.usr, relative)

    def test_every_file_in_place(self):
        missing = [f for f in INSTALLED if not os.path.isfile(self.installed(f))]
        self.assertEqual(missing, [])
        for program in ("bin/terba", "bin/terba-cli", "bin/terba-report"):
            self.assertTrue(os.access(self.installed(program), os.X_OK), program)

    def test_console_answers_as_the_built_one(self):
        cli = self.installed("bin/terba-cli")
        for args in (["prop", "h_pt", "10", "500"],
                     ["prop", "HSP_P", "20"],
                     ["study", "--scheme", "4", "--argument", "4", "--format", "csv"]):
            got = run([cli] + args, cwd=self.elsewhere)
            want = run([BUILD_CLI] + args, cwd=self.elsewhere)
            self.assertEqual(got.returncode, 0, (args, got.stderr))
            self.assertEqual(got.stdout, want.stdout, args)
            self.assertTrue(got.stdout.strip(), args)

    def test_console_writes_the_theory_document(self):
        out = os.path.join(self.elsewhere, "theory.pdf")
        got = run([self.installed("bin/terba-cli"), "theory", out], cwd=self.elsewhere)
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        with open(out, "rb") as written, open(THEORY_PDF, "rb") as built:
            self.assertEqual(written.read(), built.read())

    def test_window_finds_its_picture_help_questions_and_theory(self):
        got = run([self.installed("bin/terba")], cwd=self.elsewhere,
                  env={"QT_PLUGIN_PATH": PROBE_PATH, "QT_QPA_GENERIC_PLUGINS": "terbaprobe"},
                  timeout=60)
        findings = dict(re.findall(r"^([\w ]+): (.*)$", got.stdout, re.M))
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        for what in ("picture", "help", "question file", "theory"):
            self.assertTrue(findings.get(what, "").startswith("ok"), (what, got.stdout))
        # Nothing lies in the working folder or beside the program: the help
        # came from the installed share folder.
        help_file = os.path.realpath(findings["help"].split(" ", 1)[1])
        self.assertEqual(help_file, os.path.realpath(self.installed("share/terba/TERBA_KPD.html")))


class InstalledTree(ProgramsRun, unittest.TestCase):
    """cmake --install into a temporary DESTDIR with the package's prefix."""

    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.mkdtemp(prefix="terba-destdir-")
        got = run(["cmake", "--install", BUILD, "--prefix", "/usr"], env={"DESTDIR": cls.destdir})
        if got.returncode != 0:
            raise RuntimeError("cmake --install failed:\n" + got.stdout + got.stderr)
        cls.usr = os.path.join(cls.destdir, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir)


class DebianPackage(ProgramsRun, unittest.TestCase):
    """The .deb of scripts/package, listed with dpkg-deb -c and unpacked with
    dpkg-deb -x."""

    @classmethod
    def setUpClass(cls):
        debs = glob.glob(os.path.join(BUILD, f"terba_{VERSION}-*_*.deb"))
        if len(debs) != 1:
            raise RuntimeError(f"expected one package in {BUILD}, found {debs}: run scripts/package")
        cls.deb = debs[0]
        cls.root = tempfile.mkdtemp(prefix="terba-deb-")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        cls.usr = os.path.join(cls.root, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def test_package_is_not_older_than_the_programs(self):
        # A package left from an earlier build would test old programs.
        self.assertGreaterEqual(os.path.getmtime(self.deb), os.path.getmtime(BUILD_CLI))

    def test_listing_names_every_file(self):
        listed = run(["dpkg-deb", "-c", self.deb]).stdout
        paths = {line.split()[-1] for line in listed.splitlines()}
        self.assertEqual([f for f in INSTALLED if f"./usr/{f}" not in paths], [])

    def test_control_fields(self):
        def field(name):
            return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()
        self.assertEqual(field("Package"), "terba")
        depends = field("Depends")
        # Computed from the linked libraries, plus what is not linked.
        for dep in ("libqt6core6", "libqt6widgets6", "libc6",
                    "qt6-translations-l10n", "xdg-utils", "fonts-liberation"):
            self.assertIn(dep, depends)
        description = field("Description").splitlines()
        self.assertFalse(description[0].startswith("terba"))
        self.assertGreater(len(description), 3)

    def test_programs_are_stripped(self):
        for program in ("bin/terba", "bin/terba-cli", "bin/terba-report"):
            kind = run(["file", "-b", self.installed(program)]).stdout
            self.assertIn(", stripped", kind, program)


class Metadata(unittest.TestCase):
    """Desktop entry, AppStream metadata and manual pages of the installed
    tree."""

    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.mkdtemp(prefix="terba-meta-")
        got = run(["cmake", "--install", BUILD, "--prefix", "/usr"], env={"DESTDIR": cls.destdir})
        if got.returncode != 0:
            raise RuntimeError("cmake --install failed:\n" + got.stdout + got.stderr)
        cls.usr = os.path.join(cls.destdir, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir)

    def read_desktop_entry(self):
        entry = {}
        with open(os.path.join(self.usr, "share/applications/terba.desktop"), encoding="utf-8") as f:
            for line in f:
                if "=" in line:
                    key, value = line.rstrip("\n").split("=", 1)
                    entry[key] = value
        return entry

    def test_desktop_entry_validates(self):
        got = run(["desktop-file-validate", os.path.join(self.usr, "share/applications/terba.desktop")])
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        self.assertNotRegex(got.stdout + got.stderr, r"error|warning")

    def test_desktop_entry_starts_the_installed_program_in_russian(self):
        entry = self.read_desktop_entry()
        self.assertEqual(entry["Name[ru]"], "Исследование экономичности циклов ПТУ")
        self.assertTrue(entry["Name"].isascii())
        self.assertIn("Comment[ru]", entry)
        self.assertEqual(entry["Categories"].split(";")[:2], ["Education", "Science"])
        self.assertTrue(os.path.isfile(os.path.join(self.usr, "bin", entry["Exec"])))
        for size in ("16x16", "48x48", "256x256"):
            self.assertTrue(os.path.isfile(os.path.join(
                self.usr, f"share/icons/hicolor/{size}/apps/{entry['Icon']}.png")))

    def test_icon_bitmaps_have_their_sizes(self):
        for n in (16, 48, 256):
            kind = run(["file", "-b", os.path.join(self.usr, f"share/icons/hicolor/{n}x{n}/apps/terba.png")])
            self.assertIn(f"PNG image data, {n} x {n}, 8-bit/color RGBA", kind.stdout)

    def test_metainfo_validates_and_launches_the_desktop_entry(self):
        metainfo = os.path.join(self.usr, "share/metainfo/terba.metainfo.xml")
        got = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        self.assertIn("Validation was successful", got.stdout)
        with open(metainfo, encoding="utf-8") as f:
            text = f.read()
        self.assertIn('<launchable type="desktop-id">terba.desktop</launchable>', text)
        self.assertIn("<project_license>MIT</project_license>", text)

    def render_manual(self, name):
        # Under UTF-8, as the users' Russian locale: the window's page quotes
        # its Russian title.
        got = run(["man", "--warnings", "-l", os.path.join(self.usr, f"share/man/man1/{name}.1.gz")],
                  env={"LANG": "C.UTF-8", "MANWIDTH": "80"})
        self.assertEqual(got.returncode, 0, got.stderr)
        self.assertEqual(got.stderr.strip(), "", name)
        return got.stdout

    def test_manual_pages_render(self):
        for name in ("terba", "terba-cli", "terba-report"):
            text = self.render_manual(name)
            self.assertIn("NAME", text)
            self.assertIn("SEE ALSO", text)

    def test_console_manual_lists_everything_its_help_lists(self):
        help_text = run([os.path.join(self.usr, "bin/terba-cli"), "--help"]).stdout
        names = help_options(help_text)
        # The help itself is read right: commands, options, fields, functions.
        self.assertTrue({"prop", "study", "theory", "--help", "--scheme", "--xlsx", "--points",
                         "--Nvar", "--dTspp2", "POWI", "OTSEK", "h_pt"} <= names, names)
        page = self.render_manual("terba-cli")
        words = set(re.findall(r"[\w-]+", page.replace("\u2010", "-")))
        self.assertEqual(sorted(n for n in names if n not in words), [])
        for section in ("SYNOPSIS", "COMMANDS", "EXIT STATUS", "EXAMPLES"):
            self.assertIn(section, page)

    def test_copyright_file_is_the_licence(self):
        with open(os.path.join(self.usr, "share/doc/terba/copyright"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn("MIT License", text)
        self.assertIn("Copyright (c) 2026 the TERBA authors", text)
        with gzip.open(os.path.join(self.usr, "share/doc/terba/changelog.Debian.gz"), "rt") as f:
            self.assertRegex(f.readline(), rf"^terba \({re.escape(VERSION)}-\d+\)")


if __name__ == "__main__":
    unittest.main()
