"""The schemes the catalogue holds, read from the sources
the programs are built from, so that a test over every scheme takes a new
one without being told."""
import os
import re

_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def _constant(path, name):
    with open(os.path.join(_ROOT, path), encoding="utf-8") as f:
        m = re.search(r"inline constexpr int %s = (\d+);" % name, f.read())
    if not m:
        raise RuntimeError("no %s in %s" % (name, path))
    return int(m.group(1))


def schemes():
    """The scheme codes 1, 2, … of the catalogue."""
    return range(1, _constant("cycles/Schemes.h", "kSchemeCount") + 1)
