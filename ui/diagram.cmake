# The window of one variant's cycle on T-s and h-s diagrams with its state
# points (terba_ui_diagram), and the chart saving that every chart shares.
# The lines it draws are plot/'s (terba_cycle_curves).
add_library(terba_ui_diagram STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AmbientInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalanceChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalanceView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChartSaver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChartStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CycleDiagram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CycleBars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CycleDiagramPlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExergyChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExergySweepChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExergySweepWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExergyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatePointTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AmbientInput.h
  ${CMAKE_CURRENT_LIST_DIR}/BalanceChart.h
  ${CMAKE_CURRENT_LIST_DIR}/BalanceView.h
  ${CMAKE_CURRENT_LIST_DIR}/ChartSaver.h
  ${CMAKE_CURRENT_LIST_DIR}/ChartStyle.h
  ${CMAKE_CURRENT_LIST_DIR}/CycleDiagram.h
  ${CMAKE_CURRENT_LIST_DIR}/CycleBars.h
  ${CMAKE_CURRENT_LIST_DIR}/CycleDiagramPlot.h
  ${CMAKE_CURRENT_LIST_DIR}/ExergyChart.h
  ${CMAKE_CURRENT_LIST_DIR}/ExergySweepChart.h
  ${CMAKE_CURRENT_LIST_DIR}/ExergySweepWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/ExergyView.h
  ${CMAKE_CURRENT_LIST_DIR}/StatePointTable.h)
target_include_directories(terba_ui_diagram PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(terba_ui_diagram PUBLIC terba_ui_common terba_axis_ticks safe_file terba_cycle_curves tabl1 study mirtel
  Qt6::Widgets Qt6::Charts Qt6::Svg)
