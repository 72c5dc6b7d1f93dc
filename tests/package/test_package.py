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
import sys
import tempfile
import unittest
import urllib.request
from xml.etree import ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import catalogue  # noqa: E402

BUILD = os.environ["TERBA_BUILD"]
BUILD_CLI = os.environ["TERBA_CLI"]
THEORY_PDF = os.environ["TERBA_THEORY_PDF"]
PROBE_PATH = os.environ["TERBA_PROBE_PATH"]
VERSION = os.environ["TERBA_VERSION"]

APP_ID = "ru.terba.terba"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAMS = ("terba", "terba-cli", "terba-report", "terba-assign")

# Every file the installation carries, below usr/.
INSTALLED = [
    "bin/terba", "bin/terba-cli", "bin/terba-report", "bin/terba-assign",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    *[f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in (16, 22, 24, 32, 48, 64, 128, 256)],
    "share/man/man1/terba.1.gz", "share/man/man1/terba-cli.1.gz",
    "share/man/man1/terba-report.1.gz", "share/man/man1/terba-assign.1.gz",
    "share/terba/TERBA_KPD.html", "share/terba/DopFile/TestVopr.txt",
    *[f"share/terba/Ris_SXEM/Sx{n}B.bmp" for n in catalogue.schemes()],
]
# What the Debian package adds to it.
PACKAGED = INSTALLED + [
    "share/doc/terba/copyright", "share/doc/terba/changelog.Debian.gz",
    "share/doc/terba/changelog.gz",
]


def without_date(pdf):
    return re.sub(rb"/CreationDate \(D:\d+Z?\)", b"", pdf, count=1)


def write_bank(path, question):
    """A question file of the delivered layout whose every question is
    `question`, in the delivered encoding."""
    count = 77
    lines = [str(count)]
    for _ in range(count):
        lines += [question, "4", "1", "да", "нет", "не знаю", "всё равно"]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("cp1251") + b"\r\n")


def write_picture(path):
    """A plain magenta picture, which no delivered scheme has."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    width, height = 40, 30
    row = b"\xff\x00\xff" * width  # blue, green, red
    pixels = row * height  # 120 bytes a row: no padding
    header = b"BM" + (54 + len(pixels)).to_bytes(4, "little") + b"\0\0\0\0" + (54).to_bytes(4, "little")
    info = ((40).to_bytes(4, "little") + width.to_bytes(4, "little") + height.to_bytes(4, "little") +
            (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + b"\0" * 24)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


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

    carried = INSTALLED

    def test_every_file_in_place(self):
        missing = [f for f in self.carried if not os.path.isfile(self.installed(f))]
        self.assertEqual(missing, [])
        for program in ("bin/terba", "bin/terba-cli", "bin/terba-report", "bin/terba-assign"):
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
            # The package's build made the document anew: only its date differs.
            self.assertEqual(without_date(written.read()), without_date(built.read()))

    def probe_window(self, cwd, env=None):
        """The findings of the probe in the installed window, by name."""
        got = run([self.installed("bin/terba")], cwd=cwd,
                  env={"QT_PLUGIN_PATH": PROBE_PATH, "QT_QPA_GENERIC_PLUGINS": "terbaprobe",
                       "TERBA_SITE_DIR": os.path.join(self.elsewhere, "no-site"), **(env or {})},
                  timeout=60)
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        return dict(re.findall(r"^([\w ]+): (.*)$", got.stdout, re.M))

    def test_window_finds_its_picture_help_questions_and_theory(self):
        findings = self.probe_window(self.elsewhere)
        for what in ("picture", "help", "question file", "theory"):
            self.assertTrue(findings.get(what, "").startswith("ok"), (what, findings))
        # Nothing lies in the working folder or beside the program: the help
        # came from the installed share folder.
        help_file = os.path.realpath(findings["help"].split(" ", 1)[1])
        self.assertEqual(help_file, os.path.realpath(self.installed("share/terba/TERBA_KPD.html")))

    def test_window_reads_nothing_from_the_working_folder(self):
        # A student's own files where the program is started from.
        stray = "Вопрос из рабочей папки"
        write_bank(os.path.join(self.elsewhere, "DopFile", "TestVopr.txt"), stray)
        write_picture(os.path.join(self.elsewhere, "Ris_SXEM", "Sx1B.bmp"))
        findings = self.probe_window(self.elsewhere)
        self.assertTrue(findings["question file"].startswith("ok "), findings)
        self.assertNotIn(stray, findings["question file"])
        self.assertTrue(findings["picture"].startswith("ok "), findings)
        self.assertNotIn("#ff00ff", findings["picture"])

    def test_window_reads_the_sites_question_bank_and_pictures(self):
        site = os.path.join(self.elsewhere, "site")
        own = "Вопрос кафедры"
        write_bank(os.path.join(site, "DopFile", "TestVopr.txt"), own)
        write_picture(os.path.join(site, "Ris_SXEM", "Sx1B.bmp"))
        findings = self.probe_window(self.elsewhere, env={"TERBA_SITE_DIR": site})
        self.assertEqual(findings["question file"], "ok " + own)
        self.assertIn("#ff00ff", findings["picture"])

    def test_every_program_tells_the_project_version(self):
        for program in PROGRAMS:
            got = run([self.installed(f"bin/{program}"), "--version"], cwd=self.elsewhere,
                      env={"QT_QPA_PLATFORM": "", "DISPLAY": "", "WAYLAND_DISPLAY": ""})
            self.assertEqual((got.returncode, got.stdout, got.stderr), (0, f"{program} {VERSION}\n", ""),
                             program)

    def test_window_without_a_display_says_so_in_one_line(self):
        env = {k: "" for k in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY")}
        got = run([self.installed("bin/terba")], cwd=self.elsewhere, env=env, timeout=60)
        self.assertEqual(got.returncode, 1)
        self.assertEqual(got.stdout, "")
        self.assertEqual(got.stderr, "terba: не удалось открыть окно: нет дисплея (DISPLAY, WAYLAND_DISPLAY)\n")

    def test_report_writes_without_a_word_on_standard_error(self):
        # Without a login session, as on a lab machine reached over ssh.
        out = os.path.join(self.elsewhere, "report.pdf")
        got = run([self.installed("bin/terba-report"), "--student", "Иванов", "--group", "ТЭ-1", out],
                  cwd=self.elsewhere, env={"XDG_RUNTIME_DIR": "", "QT_QPA_PLATFORM": ""})
        self.assertEqual((got.returncode, got.stderr), (0, ""))
        with open(out, "rb") as f:
            self.assertEqual(f.read(5), b"%PDF-")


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


def package_files():
    """The package of scripts/package and its debug symbols."""
    debs = glob.glob(os.path.join(BUILD, f"terba_{VERSION}-*_*.deb"))
    dbgsym = glob.glob(os.path.join(BUILD, f"terba-dbgsym_{VERSION}-*_*.deb"))
    if len(debs) != 1 or len(dbgsym) != 1:
        raise RuntimeError(f"expected one package and its -dbgsym in {BUILD}, found {debs + dbgsym}: "
                           "run scripts/package")
    return debs[0], dbgsym[0]


def control_field(deb, name):
    return run(["dpkg-deb", "-f", deb, name]).stdout.strip()


class DebianPackage(ProgramsRun, unittest.TestCase):
    """The .deb of scripts/package, listed with dpkg-deb -c and unpacked with
    dpkg-deb -x."""
    carried = PACKAGED

    @classmethod
    def setUpClass(cls):
        cls.deb, cls.dbgsym = package_files()
        cls.root = tempfile.mkdtemp(prefix="terba-deb-")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        cls.usr = os.path.join(cls.root, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def field(self, name):
        return control_field(self.deb, name)

    def test_package_is_not_older_than_the_sources(self):
        # A package left from an earlier build would test old programs.
        newest = max(os.path.getmtime(os.path.join(SOURCE, f))
                     for f in ("CMakeLists.txt", "CHANGELOG", "debian/control", "debian/changelog"))
        self.assertGreaterEqual(os.path.getmtime(self.deb), newest)

    def test_listing_names_every_file(self):
        listed = run(["dpkg-deb", "-c", self.deb]).stdout
        paths = {line.split()[-1] for line in listed.splitlines()}
        self.assertEqual([f for f in PACKAGED if f"./usr/{f}" not in paths], [])

    def test_version_is_the_projects(self):
        self.assertRegex(self.field("Version"), rf"^{re.escape(VERSION)}-\d+$")
        self.assertEqual(control_field(self.dbgsym, "Version"), self.field("Version"))

    def test_relations(self):
        depends = self.field("Depends")
        # Computed from the linked libraries, plus what is not linked.
        for dep in ("libqt6core6", "libqt6widgets6", "libc6", "xdg-utils", "file", "fonts-liberation"):
            self.assertIn(dep, depends)
        for unneeded in ("qt6-qpa-plugins", "qt6-translations-l10n", "qt6-wayland"):
            self.assertNotIn(unneeded, depends)
        recommends = [r.strip() for r in self.field("Recommends").split(",")]
        self.assertIn("evince | okular | qpdfview | mupdf | atril", recommends)
        self.assertIn("qt6-translations-l10n", recommends)
        self.assertIn("qt6-wayland", recommends)
        self.assertEqual(self.field("Suggests"), "libreoffice-calc | gnumeric")

    def test_description_tells_the_locale(self):
        description = self.field("Description").splitlines()
        self.assertFalse(description[0].startswith("terba"))
        self.assertGreater(len(description), 3)
        text = " ".join(description)
        self.assertIn("ru_RU.UTF-8", text)
        self.assertIn("dpkg-reconfigure locales", text)

    def test_programs_are_stripped_and_hardened(self):
        for program in ("bin/terba", "bin/terba-cli", "bin/terba-report", "bin/terba-assign"):
            path = self.installed(program)
            kind = run(["file", "-b", path]).stdout
            self.assertIn(", stripped", kind, program)
            dynamic = run(["readelf", "-d", "-W", path]).stdout
            self.assertRegex(dynamic, r"FLAGS.*BIND_NOW", program)
            self.assertIn("__stack_chk_fail", run(["readelf", "--dyn-syms", "-W", path]).stdout, program)

    def test_copyright_is_dep5_and_names_the_embedded_fonts(self):
        with open(self.installed("share/doc/terba/copyright"), encoding="utf-8") as f:
            text = f.read()
        self.assertTrue(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        self.assertIn("License: Expat", text)
        self.assertIn("Copyright: 2026-2027 the TERBA authors", text)
        # The fonts the theory document really embeds.
        fonts = run(["pdffonts", THEORY_PDF]).stdout.splitlines()[2:]
        families = {line.split()[0].split("-")[0] for line in fonts}
        self.assertEqual(families, {"LiberationSerif", "LiberationSans"})
        for name in ("Liberation Serif", "Liberation Sans", "fonts-liberation"):
            self.assertIn(name, " ".join(text.split()))

    def test_lintian_finds_nothing(self):
        # Pedantic, with the informational tags: every tag lintian shows
        # would have to be overridden in debian/ with its reason.
        changes = glob.glob(os.path.join(BUILD, "debian-build", f"terba_{VERSION}-*_*.changes"))
        self.assertEqual(len(changes), 1, changes)
        got = run(["lintian", "--pedantic", "--info", "--display-experimental", "--allow-root", changes[0]],
                  timeout=600)
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        self.assertEqual([line for line in got.stdout.splitlines() if not line.startswith("N: ")], [])

    def test_changelogs_carry_the_version(self):
        with gzip.open(self.installed("share/doc/terba/changelog.Debian.gz"), "rt") as f:
            self.assertRegex(f.readline(), rf"^terba \({re.escape(VERSION)}-\d+\)")
        with gzip.open(self.installed("share/doc/terba/changelog.gz"), "rt", encoding="utf-8") as f:
            self.assertIn(f"\nterba {VERSION} (", f.read())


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
        with open(os.path.join(self.usr, f"share/applications/{APP_ID}.desktop"), encoding="utf-8") as f:
            for line in f:
                if "=" in line:
                    key, value = line.rstrip("\n").split("=", 1)
                    entry[key] = value
        return entry

    def test_desktop_entry_validates(self):
        got = run(["desktop-file-validate", os.path.join(self.usr, f"share/applications/{APP_ID}.desktop")])
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        self.assertNotRegex(got.stdout + got.stderr, r"error|warning")

    def test_desktop_entry_starts_the_installed_program_in_russian(self):
        entry = self.read_desktop_entry()
        self.assertEqual(entry["Name[ru]"], "Исследование экономичности циклов ПТУ")
        self.assertTrue(entry["Name"].isascii())
        self.assertIn("Comment[ru]", entry)
        # One main category, so that a menu shows the program once.
        main = {"AudioVideo", "Audio", "Video", "Development", "Education", "Game", "Graphics",
                "Network", "Office", "Science", "Settings", "System", "Utility"}
        self.assertEqual([c for c in entry["Categories"].split(";") if c in main], ["Education"])
        self.assertTrue(os.path.isfile(os.path.join(self.usr, "bin", entry["Exec"])))
        for size in ("16x16", "48x48", "256x256"):
            self.assertTrue(os.path.isfile(os.path.join(
                self.usr, f"share/icons/hicolor/{size}/apps/{entry['Icon']}.png")))

    def test_icon_bitmaps_have_their_sizes(self):
        for n in (16, 48, 256):
            kind = run(["file", "-b", os.path.join(self.usr, f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png")])
            self.assertIn(f"PNG image data, {n} x {n}, 8-bit/color RGBA", kind.stdout)

    def test_metainfo_validates_and_launches_the_desktop_entry(self):
        metainfo = os.path.join(self.usr, f"share/metainfo/{APP_ID}.metainfo.xml")
        got = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        self.assertIn("Validation was successful", got.stdout)
        # The whole tree: the metainfo, its desktop entry and its icon under one id.
        got = run(["appstreamcli", "validate-tree", "--no-net", "--pedantic", self.destdir])
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        self.assertNotRegex(got.stdout, r"^[EWI]: ", got.stdout)
        root = ElementTree.parse(metainfo).getroot()
        self.assertEqual(root.findtext("id"), APP_ID)
        self.assertEqual(root.findtext("launchable"), f"{APP_ID}.desktop")
        self.assertEqual(root.findtext("project_license"), "MIT")
        self.assertIsNotNone(root.find("developer/name"))
        self.assertIsNone(root.find("developer_name"))
        self.assertEqual(sorted(b.text for b in root.iter("binary")), sorted(PROGRAMS))

    def test_metainfo_releases_are_the_changelogs(self):
        with open(os.path.join(SOURCE, "CHANGELOG"), encoding="utf-8") as f:
            entries = re.findall(r"^terba ([\d.]+) \((\d{4}-\d\d-\d\d)\)$", f.read(), re.M)
        self.assertEqual(entries[0][0], VERSION)
        root = ElementTree.parse(os.path.join(self.usr, f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        releases = [(r.get("version"), r.get("date")) for r in root.iter("release")]
        self.assertEqual(releases, entries)

    def test_manual_pages_carry_the_version_and_the_release_date(self):
        with open(os.path.join(SOURCE, "CHANGELOG"), encoding="utf-8") as f:
            date = re.search(rf"^terba {re.escape(VERSION)} \((.*)\)$", f.read(), re.M).group(1)
        for name in PROGRAMS:
            with gzip.open(os.path.join(self.usr, f"share/man/man1/{name}.1.gz"), "rt", encoding="utf-8") as f:
                title = f.readline()
            self.assertIn(f" 1 {date} \"terba {VERSION}\"", title, name)

    def render_manual(self, name, width=80):
        # Under UTF-8, as the users' Russian locale: the window's page quotes
        # its Russian title.
        got = run(["man", "--warnings", "-l", os.path.join(self.usr, f"share/man/man1/{name}.1.gz")],
                  env={"LANG": "C.UTF-8", "MANWIDTH": str(width)})
        self.assertEqual(got.returncode, 0, got.stderr)
        self.assertEqual(got.stderr.strip(), "", name)
        return got.stdout

    def test_debian_control_follows_the_package_lists(self):
        def listed(name):
            with open(os.path.join(SOURCE, f"scripts/packages-{name}.txt"), encoding="utf-8") as f:
                return {line.strip() for line in f if line.strip() and not line.startswith("#")}
        with open(os.path.join(SOURCE, "debian/control"), encoding="utf-8") as f:
            control = f.read()

        def relation(name):
            value = re.search(rf"^{name}:(.*(?:\n .*)*)", control, re.M).group(1)
            return {alt.split()[0] for item in value.split(",") for alt in item.split("|") if alt.strip()}
        self.assertEqual(relation("Build-Depends") - {"debhelper-compat"}, listed("build"))
        # What the programs use without linking it is depended on or recommended.
        self.assertEqual(listed("run") - relation("Depends") - relation("Recommends"), set())
        self.assertNotIn("qt6-qpa-plugins", relation("Depends"))

    def test_manual_pages_render(self):
        for name in PROGRAMS:
            text = self.render_manual(name)
            self.assertIn("NAME", text)
            # NAME is one line of the page: its name and what it is.
            with gzip.open(os.path.join(self.usr, f"share/man/man1/{name}.1.gz"), "rt", encoding="utf-8") as f:
                source = f.read()
            name_section = source.split(".SH NAME\n", 1)[1].split("\n.SH", 1)[0]
            self.assertRegex(name_section, rf"^{re.escape(name.replace('-', chr(92) + '-'))} \\- [^\n]+$", name)
            see_also = text.split("SEE ALSO\n", 1)[1]
            for other in PROGRAMS:
                if other != name:
                    self.assertRegex(see_also, rf"{other}\(1\)", name)
            for section in ("EXIT STATUS", "ENVIRONMENT"):
                self.assertIn(section, text, name)

    def test_window_manual_names_the_users_and_the_sites_files(self):
        page = " ".join(self.render_manual("terba").split())
        for words in ("~/Documents/TERBA", "ТЕОРИЯ.pdf", "~/.config/TERBA/TERBA.conf",
                      "/usr/share/terba/", "/etc/terba/DopFile/TestVopr.txt", "TERBA_SITE_DIR",
                      "TMPDIR", "ru_RU.UTF-8", "dpkg-reconfigure locales", "--version"):
            self.assertIn(words, page.replace("\u2010", "-"))

    def test_console_manuals_describe_every_function_and_field(self):
        # Every entry of the help's function and field lists carries a
        # meaning with its unit after the name.
        help_text = run([os.path.join(self.usr, "bin/terba-cli"), "--help"]).stdout
        functions = help_text.split("Functions:\n", 1)[1].split("\n\n", 1)[0].splitlines()
        self.assertGreater(len(functions), 40)
        for line in functions:
            self.assertRegex(line, r"^  \w+( [\w]+)*  \S.*\S$", line)
        unit = r"(MPa|C|K|%|a fraction|kJ/kg|kJ/\(kg K\)|m3/kg|no unit)"
        for line in functions:
            if not line.split()[0].startswith(("REGION", "POWI", "VKR", "OTSEK")):
                self.assertRegex(line, unit, line)
        for program in ("terba-cli", "terba-report"):
            text = run([os.path.join(self.usr, f"bin/{program}"), "--help"]).stdout
            fields = re.findall(r"^  --(\w+)=(\S*)  (.*)$", text.split("Fields:\n", 1)[1].split("\n\n", 1)[0], re.M)
            self.assertEqual(len(fields), 33, program)
            for name, default, meaning in fields:
                self.assertTrue(default, (program, name))
                if name != "Nvar":
                    self.assertRegex(meaning, r", " + unit + "$", (program, name))
            page = " ".join(self.render_manual(program, width=250).split()).replace("\u2010", "-")
            for name, default, meaning in fields:
                self.assertIn(f"--{name}={default} {meaning}", page, (program, name))
            for status in ("0", "1", "2", "64", "70"):
                self.assertRegex(text.split("Exit status:\n", 1)[1], rf"(?m)^  {status} ", program)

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


class CleanRoot(unittest.TestCase):
    """The package installed with apt into a minimal Debian root made by
    mmdebstrap from the Debian registry, and its programs run there by an
    ordinary user with a fresh home; then removed."""
    suite = "bookworm"
    mirror = "http://deb.debian.org/debian"

    @classmethod
    def setUpClass(cls):
        cls.deb, _ = package_files()
        if shutil.which("mmdebstrap") is None:
            raise unittest.SkipTest("skipped: mmdebstrap is not installed, the clean-root install is not tried")
        if os.geteuid() != 0:
            raise unittest.SkipTest("skipped: entering the clean root with chroot needs root")
        try:
            urllib.request.urlopen(f"{cls.mirror}/dists/{cls.suite}/InRelease", timeout=20).close()
        except OSError as e:
            raise unittest.SkipTest(f"skipped: the Debian registry {cls.mirror} cannot be reached ({e}), "
                                    "the clean-root install is not tried")
        cls.work = tempfile.mkdtemp(prefix="terba-clean-root-")
        cls.root = os.path.join(cls.work, "root")
        # The package file goes in from outside; apt resolves its Depends
        # (never its Recommends) from the registry. The probe of the window
        # needs the toolkit's test library.
        shutil.copy(cls.deb, cls.work)
        local = os.path.join(cls.work, os.path.basename(cls.deb))
        got = run(["mmdebstrap", "--mode=root", "--variant=apt", "--include=passwd,libqt6test6",
                   "--aptopt=APT::Install-Recommends \"false\"",
                   f"--customize-hook=copy-in {local} /tmp",
                   f"--customize-hook=chroot \"$1\" apt-get install -y /tmp/{os.path.basename(local)}",
                   "--customize-hook=chroot \"$1\" useradd --create-home student",
                   cls.suite, cls.root, cls.mirror], timeout=1800)
        cls.log = got.stdout + got.stderr
        if got.returncode != 0:
            shutil.rmtree(cls.work, ignore_errors=True)
            raise RuntimeError("mmdebstrap failed:\n" + cls.log[-4000:])
        # The lines of the package's own install, for the record.
        for line in cls.log.splitlines():
            if re.search(r"terba|newly installed|Need to get|disk space will be used", line):
                print(line)
        shutil.copytree(PROBE_PATH, os.path.join(cls.root, "tmp/probe"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def as_student(self, *cmd, env=None):
        full = ["chroot", self.root, "runuser", "-u", "student", "--", "env", "-i",
                "HOME=/home/student", "PATH=/usr/bin:/bin", "LANG=C.UTF-8", *(env or []), *cmd]
        return run(full, timeout=120)

    def test_installed_with_its_dependencies_only(self):
        got = run(["chroot", self.root, "dpkg-query", "-W", "-f", "${Status} ${Version}\n", "terba"])
        self.assertRegex(got.stdout, rf"^install ok installed {re.escape(VERSION)}-\d+$")
        for unwanted in ("qt6-qpa-plugins", "qt6-wayland", "evince", "libreoffice-calc"):
            got = run(["chroot", self.root, "dpkg-query", "-W", "-f", "${Status}", unwanted])
            self.assertNotIn("install ok installed", got.stdout, unwanted)

    def test_programs_run_as_an_ordinary_user(self):
        for program in PROGRAMS:
            got = self.as_student(program, "--version")
            self.assertEqual((got.returncode, got.stdout, got.stderr), (0, f"{program} {VERSION}\n", ""), program)
        got = self.as_student("terba-cli", "study", "--scheme", "4", "--argument", "4", "--format", "csv")
        want = run([BUILD_CLI, "study", "--scheme", "4", "--argument", "4", "--format", "csv"])
        self.assertEqual((got.returncode, got.stdout, got.stderr), (0, want.stdout, ""))
        got = self.as_student("sh", "-c", "cd /home/student && terba-report --student Иванов --group ТЭ-1 r.pdf "
                              "&& head -c 5 r.pdf")
        self.assertEqual((got.returncode, got.stdout, got.stderr), (0, "%PDF-", ""))
        got = self.as_student("terba", env=["QT_QPA_PLATFORM=offscreen", "QT_PLUGIN_PATH=/tmp/probe",
                                            "QT_QPA_GENERIC_PLUGINS=terbaprobe"])
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        findings = dict(re.findall(r"^([\w ]+): (.*)$", got.stdout, re.M))
        for what in ("picture", "help", "question file", "theory"):
            self.assertTrue(findings.get(what, "").startswith("ok"), (what, findings))
        got = self.as_student("terba")
        self.assertEqual((got.returncode, got.stderr),
                         (1, "terba: не удалось открыть окно: нет дисплея (DISPLAY, WAYLAND_DISPLAY)\n"))

    def test_z_removed_with_nothing_left(self):
        got = run(["chroot", self.root, "apt-get", "purge", "-y", "terba"], timeout=300)
        self.assertEqual(got.returncode, 0, got.stdout + got.stderr)
        left = [p for p in ("usr/bin/terba", "usr/bin/terba-cli", "usr/bin/terba-report", "usr/share/terba",
                            "usr/share/doc/terba", f"usr/share/applications/{APP_ID}.desktop")
                if os.path.lexists(os.path.join(self.root, p))]
        self.assertEqual(left, [])


if __name__ == "__main__":
    unittest.main()
