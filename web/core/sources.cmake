# The units the web core is built from, as their own targets (their
# CMakeLists.txt), with the units of which it takes only a part (export's
# operation list, console's answer of a study).
set(TERBA_CORE_UNITS base properties cycles study quiz plot export console)
# Sources of those units that the module leaves out, each for a reason:
# HeldCurves.cpp names the window's held curves with the shortest text of a
# number (to_chars without a format), which the C++ library of Debian's
# emscripten 3.1.6 lacks; no call of the module needs it.
set(TERBA_CORE_LEFT_OUT
  study/HeldCurves.cpp
)
