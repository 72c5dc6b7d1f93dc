# The sources of the Qt-free units that make up the web core, in one list.
# A file listed here that is missing stops the configuration: when a unit's
# files change, this list changes with them.
set(TERBA_CORE_UNIT_SOURCES
  properties/Errors.cpp
  properties/backward_ph.cpp
  properties/backward_ps.cpp
  properties/boundaries.cpp
  properties/general.cpp
  properties/region1.cpp
  properties/region2.cpp
  properties/region3.cpp
  properties/region5.cpp
  properties/region_pt.cpp
  properties/saturated.cpp
  properties/saturation.cpp
  cycles/Frame.cpp
  cycles/GasReheat.cpp
  cycles/LiveSteamReheat.cpp
  cycles/Otsek.cpp
  cycles/PspS.cpp
  cycles/Rankine.cpp
  cycles/Schemes.cpp
  cycles/Separation.cpp
  cycles/StatePointLog.cpp
  cycles/TwoStageReheat.cpp
  study/Arguments.cpp
  study/Assignment.cpp
  study/BalanceTable.cpp
  study/CellText.cpp
  study/EnergyBalance.cpp
  study/Exergy.cpp
  study/ExergySweep.cpp
  study/ExergyTable.cpp
  study/Fields.cpp
  study/ReadNumber.cpp
  study/ReportTexts.cpp
  study/RunMessages.cpp
  study/SelectionModel.cpp
  study/StudyRun.cpp
  quiz/QuestionFile.cpp
  quiz/Random.cpp
  quiz/Session.cpp
  export/Operations.cpp
  ui/CycleDiagramCurves.cpp
)
# Sources of those units that the module leaves out, each for a reason:
# HeldCurves.cpp names the window's held curves with the shortest text of a
# number (to_chars without a format), which the C++ library of Debian's
# emscripten 3.1.6 lacks; no call of the module needs it.
set(TERBA_CORE_LEFT_OUT
  study/HeldCurves.cpp
)
# Headers are included by their folder from the project root, and a unit's
# own by name from its folder, so no unit folder is on the include path.
set(TERBA_CORE_INCLUDE_DIRS)
