"""Opens exported workbooks in LibreOffice Calc (headless), saves each as CSV
with the cells as shown, and compares the texts with the study's cells: once
under an English locale (full stop) and once under Russian, where every value
must read exactly as the window's text with its decimal comma.

    libreoffice_roundtrip.py WORKDIR BOOK1.xlsx CELLS1.tsv [BOOK2.xlsx CELLS2.tsv ...]

A workbook that Calc would have to repair does not convert, or converts to
other texts. Calc runs with a profile and HOME of its own under WORKDIR, so
that it neither meets a user's running instance nor leaves anything behind.
"""
import csv
import os
import shutil
import subprocess
import sys

TIMEOUT = 420  # a first start on a slow machine builds the whole profile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_workbook import ARGUMENTS, CYCLES, HEADERS, TITLE  # noqa: E402
import test_locale  # noqa: E402


def office():
    for name in ("libreoffice", "soffice"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("LibreOffice is not installed (package libreoffice-calc-nogui, scripts/packages-test.txt)")


def expected_rows(tsv):
    with open(tsv, encoding="utf-8") as f:
        lines = f.read().split("\n")
    argument, scheme, nvar = (int(x) for x in lines[0].split("\t"))
    rows = {1: {5: TITLE}, 3: {3 + i: h for i, h in enumerate(HEADERS)}}
    for v in range(1, nvar + 1):
        texts = lines[v].split("\t")
        rows[3 + v] = {3: str(v), **{4 + k: t for k, t in enumerate(texts)}}
    rows[20] = {3: CYCLES.get(scheme, "")}
    rows[21] = {3: ARGUMENTS[argument][1]}
    return rows


# Each pass: the locale Calc runs under, the CSV field separator, and how the
# study's texts (written with a full stop) read under that locale.
PASSES = [
    ("C.UTF-8", 44, lambda t: t),
    ("ru_RU.UTF-8", 59, lambda t: t.replace(".", ",")),
]


def convert(workdir, locale, separator, books):
    """Converts the books to CSV under `locale`; returns the folder of the CSVs."""
    profile = os.path.join(workdir, "profile")
    outdir = os.path.join(workdir, "csv")
    os.makedirs(outdir)
    env = dict(os.environ, HOME=workdir, LC_ALL=locale, LANG=locale,
               TMPDIR=workdir, SAL_USE_VCLPLUGIN="svp")
    env.pop("DISPLAY", None)
    # Separator, double quote, UTF-8, from line 1; cells saved as shown.
    filt = f"csv:Text - txt - csv (StarCalc):{separator},34,76,1,,0,false,true,true"
    cmd = [office(), "-env:UserInstallation=file://" + os.path.abspath(profile),
           "--headless", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
           "--convert-to", filt, "--outdir", outdir, *books]
    done = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=TIMEOUT, text=True)
    if done.returncode != 0:
        sys.exit(f"LibreOffice exited with {done.returncode} under {locale}:\n{done.stdout}")
    return outdir, done.stdout


def main(workdir, pairs):
    # The Russian pass must really be Russian (LOCPATH names the build's
    # generated locale), not C in disguise.
    test_locale.require_russian()
    shutil.rmtree(workdir, ignore_errors=True)
    problems = []
    for n, (locale, separator, as_read) in enumerate(PASSES):
        outdir, log = convert(os.path.join(workdir, str(n)), locale, separator,
                              [b for b, _ in pairs])
        for book, tsv in pairs:
            name = os.path.splitext(os.path.basename(book))[0] + ".csv"
            path = os.path.join(outdir, name)
            if not os.path.exists(path):
                problems.append(f"{book}: no CSV came out under {locale}\n{log}")
                continue
            with open(path, encoding="utf-8", newline="") as f:
                table = list(csv.reader(f, delimiter=chr(separator)))
            before = len(problems)
            for row, columns in expected_rows(tsv).items():
                got = table[row - 1] if row <= len(table) else []
                for column, want in columns.items():
                    if row > 3 and row < 20 and column > 3:
                        want = as_read(want)
                    have = got[column - 1] if column <= len(got) else ""
                    if have != want:
                        problems.append(f"{book} under {locale}: row {row}, column {column}: "
                                        f"Calc shows {have!r}, the study's cell is {want!r}")
            if len(problems) == before:
                print(f"{book}: Calc under {locale} shows the study's texts")
    if problems:
        return "\n".join(problems[:40])
    return 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) < 3 or len(args) % 2 == 0:
        sys.exit(__doc__)
    sys.exit(main(args[0], list(zip(args[1::2], args[2::2]))))
