"""Opens exported workbooks in LibreOffice Calc (headless), saves each as CSV
with the cells as shown, and compares the texts with the study's cells.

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
from check_workbook import ARGUMENTS, CYCLES, HEADERS, TITLE  # noqa: E402


def office():
    for name in ("libreoffice", "soffice"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("LibreOffice is not installed (package libreoffice-calc-nogui, scripts/packages.txt)")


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


def main(workdir, pairs):
    profile = os.path.join(workdir, "profile")
    outdir = os.path.join(workdir, "csv")
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(outdir)
    env = dict(os.environ, HOME=workdir, LC_ALL="C.UTF-8", LANG="C.UTF-8",
               TMPDIR=workdir, SAL_USE_VCLPLUGIN="svp")
    env.pop("DISPLAY", None)
    # 44 comma, 34 double quote, 76 UTF-8, from line 1, standard cell format,
    # language 1033 (full stop), then the cells saved as shown.
    filt = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true"
    books = [b for b, _ in pairs]
    cmd = [office(), "-env:UserInstallation=file://" + os.path.abspath(profile),
           "--headless", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
           "--convert-to", filt, "--outdir", outdir, *books]
    done = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=TIMEOUT, text=True)
    if done.returncode != 0:
        print(done.stdout, file=sys.stderr)
        return f"LibreOffice exited with {done.returncode}"

    problems = []
    for book, tsv in pairs:
        name = os.path.splitext(os.path.basename(book))[0] + ".csv"
        path = os.path.join(outdir, name)
        if not os.path.exists(path):
            problems.append(f"{book}: no CSV came out\n{done.stdout}")
            continue
        with open(path, encoding="utf-8", newline="") as f:
            table = list(csv.reader(f))
        before = len(problems)
        for row, columns in expected_rows(tsv).items():
            got = table[row - 1] if row <= len(table) else []
            for column, want in columns.items():
                have = got[column - 1] if column <= len(got) else ""
                if have != want:
                    problems.append(f"{book}: row {row}, column {column}: Calc shows {have!r}, "
                                    f"the study's cell is {want!r}")
        if len(problems) == before:
            print(f"{book}: Calc shows the study's texts ({len(table)} rows)")
    if problems:
        return "\n".join(problems[:40])
    return 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) < 3 or len(args) % 2 == 0:
        sys.exit(__doc__)
    sys.exit(main(args[0], list(zip(args[1::2], args[2::2]))))
