"""The three programs that write files (terba-cli theory, terba-cli study
--xlsx, terba-report) as a user's machine treats them: killed while they
write, held to a file-size limit, with a full temporary folder; and the
export of a value the table shows as 1.798E+308."""
import ctypes
import os
import random
import resource
import signal
import subprocess
import tempfile
import time
import unittest
import xml.dom.minidom
import zipfile

import openpyxl

CLI = os.environ.get("TERBA_CLI", "terba-cli")
REPORT = os.environ.get("TERBA_REPORT", "terba-report")
DRAFT = ".terba-draft-"


def environment(home):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "TMPDIR")}
    env.update(LANG="C.UTF-8", QT_QPA_PLATFORM="offscreen", HOME=home,
               XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    return env


def writers(target):
    """Each writer's command line for `target` and the check that a file
    there is one it wrote whole."""
    return {
        "theory": ([CLI, "theory", target], whole_pdf),
        "xlsx": ([CLI, "study", "--scheme", "4", "--argument", "4", "--xlsx", target], whole_workbook),
        "report": ([REPORT, "--scheme", "1", "--argument", "1", "--student", "Петров П. П.",
                    "--group", "ТЭ-21", target], whole_pdf),
    }


def whole_pdf(data):
    return data.startswith(b"%PDF-") and data.rstrip().endswith(b"%%EOF")


def whole_workbook(data):
    import io
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as book:
            if book.testzip() is not None:
                return False
            for name in book.namelist():
                if name.endswith((".xml", ".rels")):
                    xml.dom.minidom.parseString(book.read(name))
            return "xl/worksheets/sheet1.xml" in book.namelist()
    except Exception:
        return False


OLD = b"the old file, which a failed write keeps byte for byte\n" * 1000


class Folder(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.home = os.path.join(self.tmp.name, "home")
        self.folder = os.path.join(self.tmp.name, "out")
        os.mkdir(self.home)
        os.mkdir(self.folder)
        self.env = environment(self.home)

    def others(self, target):
        return sorted(n for n in os.listdir(self.folder) if os.path.join(self.folder, n) != target)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()


def open_in(pid, folder):
    """Whether the process has a file of `folder` open (an unnamed one reads
    as "folder/#inode (deleted)")."""
    try:
        for fd in os.listdir("/proc/%d/fd" % pid):
            try:
                if os.readlink("/proc/%d/fd/%s" % (pid, fd)).startswith(folder + "/"):
                    return True
            except OSError:
                pass
    except OSError:
        pass
    return False


class KillLoop(Folder):
    """Signals that land while a writer has its new file open: the target is
    always the old file or a whole new one, and nothing else is left once the
    next write in the folder has run."""

    ROUNDS = {"theory": 60, "xlsx": 60, "report": 20}
    SIGNALS = (signal.SIGKILL, signal.SIGTERM, signal.SIGINT)

    def test_killed_writers_leave_the_old_file_or_a_whole_one_and_no_draft(self):
        rng = random.Random(23)
        target = os.path.join(self.folder, "файл")
        totals = {}
        for name in ("theory", "xlsx", "report"):
            command, whole = writers(target)[name]
            landed, drafts = 0, set()
            for round_ in range(self.ROUNDS[name]):
                with open(target, "wb") as f:
                    f.write(OLD)
                p = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
                # Wait for what the writer does: its new file open in the
                # folder; then for a random number of looks more, so that the
                # signals land at every stage of the write.
                while p.poll() is None and not open_in(p.pid, self.folder):
                    pass
                for _ in range(rng.randrange(0, 300)):
                    if p.poll() is not None:
                        break
                    open_in(p.pid, self.folder)
                sig = self.SIGNALS[round_ % len(self.SIGNALS)]
                if p.poll() is None:
                    p.send_signal(sig)
                    landed += 1
                p.wait()
                data = self.read(target)
                self.assertTrue(data == OLD or whole(data), "%s round %d: a broken target" % (name, round_))
                left = self.others(target)
                self.assertTrue(all(n.startswith(DRAFT) for n in left), left)
                drafts.update(left)
            totals[name] = (self.ROUNDS[name], landed, len(drafts))
            # The next write in the folder runs whole and takes what was left.
            p = subprocess.run(command, env=self.env, capture_output=True)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertTrue(whole(self.read(target)))
            self.assertEqual(self.others(target), [], name)
        for name, (rounds, landed, drafts) in totals.items():
            print("%s: %d runs, %d signals landed while writing, %d drafts seen before a later write took them"
                  % (name, rounds, landed, drafts))
        # The loop did reach the writers while they wrote.
        for name, (rounds, landed, drafts) in totals.items():
            self.assertGreater(landed, 0, name)


class SizeLimit(Folder):
    """A file-size limit is an ordinary failed write, never a signal."""

    def test_every_writer_fails_with_the_russian_reason_and_keeps_the_old_file(self):
        target = os.path.join(self.folder, "файл")

        def limit():  # below the workbook's 7 KB too
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))

        for name, (command, whole) in writers(target).items():
            with self.subTest(name):
                with open(target, "wb") as f:
                    f.write(OLD)
                # Python ignores SIGXFSZ for itself; restore_signals gives the
                # child the default, which ends a program that does not ignore it.
                p = subprocess.run(command, env=self.env, capture_output=True, preexec_fn=limit,
                                   restore_signals=True, timeout=120)
                self.assertEqual(p.returncode, 1, p.stderr)
                self.assertEqual(p.stderr.decode().splitlines()[-1],
                                 'Не удалось записать файл "%s": файл слишком велик' % target)
                self.assertEqual(self.read(target), OLD)
                self.assertEqual(self.others(target), [])


class LongNames(Folder):
    def test_the_longest_name_the_folder_takes_is_written_by_every_writer(self):
        for name in ("theory", "xlsx", "report"):
            with self.subTest(name):
                target = os.path.join(self.folder, name[0] * 250 + ".pdf")  # 254 bytes
                for replacing in (False, True):
                    command, whole = writers(target)[name]
                    p = subprocess.run(command, env=self.env, capture_output=True, timeout=120)
                    self.assertEqual(p.returncode, 0, p.stderr.decode())
                    self.assertTrue(whole(self.read(target)))
                self.assertEqual(self.others(target), [])
                os.unlink(target)


def mount_tmpfs(path, kilobytes):
    libc = ctypes.CDLL(None, use_errno=True)
    return libc.mount(b"tmpfs", path.encode(), b"tmpfs", 0, b"size=%dk" % kilobytes) == 0


def unmount(path):
    libc = ctypes.CDLL(None, use_errno=True)
    libc.umount2(path.encode(), 2)  # MNT_DETACH


class Workbook(Folder):
    def test_full_temporary_folder_still_gives_a_whole_workbook_over_a_good_one(self):
        full = os.path.join(self.tmp.name, "full tmp")
        os.mkdir(full)
        if not mount_tmpfs(full, 4):
            self.skipTest("no tmpfs can be mounted here")
        self.addCleanup(unmount, full)
        filler = os.open(os.path.join(full, "filler"), os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(filler, b"x" * 1024) > 0:
                pass
        except OSError:
            pass  # full
        os.close(filler)
        target = os.path.join(self.folder, "good.xlsx")
        env = dict(self.env, TMPDIR=full)
        p = subprocess.run([CLI, "study", "--xlsx", target], env=env, capture_output=True)
        self.assertEqual((p.returncode, p.stderr), (0, b""))
        sheet = openpyxl.load_workbook(target).active
        self.assertEqual([sheet.cell(3 + v, 3).value for v in range(1, 16)], list(range(1, 16)))
        self.assertIsNotNone(sheet["L18"].value)

    def test_a_value_shown_as_1_798E308_is_exported_as_the_value_the_run_stored(self):
        target = os.path.join(self.folder, "x.xlsx")
        p = subprocess.run([CLI, "study", "--argument", "7", "--Tpp=1,7976931348623157e+308",
                            "--xlsx", target], env=self.env, capture_output=True)
        self.assertEqual(p.returncode, 0, p.stderr.decode())
        sheet = openpyxl.load_workbook(target).active
        # The largest number a reader holds, shown as the table shows it.
        self.assertEqual(sheet["I4"].value, 1.797693134862315e+308)
        self.assertEqual(sheet["I4"].number_format, "0.000E+00")


if __name__ == "__main__":
    unittest.main()
