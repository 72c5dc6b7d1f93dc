"""The tests run under the C locale and under the Russian one our users run.
A run that asks for Russian checks that it really got it: a locale that is
not installed falls back to C without a word."""
import locale
import os

RUSSIAN = "ru_RU.UTF-8"


def require_russian():
    """Raises AssertionError unless the C library loads ru_RU.UTF-8 (through
    LOCPATH when the build generated it) with a decimal comma."""
    saved = locale.setlocale(locale.LC_NUMERIC)
    try:
        locale.setlocale(locale.LC_NUMERIC, RUSSIAN)
        point = locale.localeconv()["decimal_point"]
    except locale.Error as e:
        raise AssertionError("ru_RU.UTF-8 is not available (LOCPATH=%r): %s"
                             % (os.environ.get("LOCPATH"), e))
    finally:
        locale.setlocale(locale.LC_NUMERIC, saved)
    if point != ",":
        raise AssertionError("ru_RU.UTF-8 writes numbers with %r, not a comma" % point)
