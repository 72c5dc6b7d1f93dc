# The theory document and the help window (terba_ui_docs). The document is
# built in data/ (target terba_theory_pdf) and carried here as the resource
# "FILE1".
add_library(terba_ui_docs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceDocs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceDocs.h)
target_link_libraries(terba_ui_docs PUBLIC terba_ui_common safe_file Qt6::Widgets)

get_target_property(TERBA_THEORY_PDF terba_theory_pdf PDF_FILE)
set_source_files_properties(${TERBA_THEORY_PDF} PROPERTIES
  GENERATED TRUE QT_RESOURCE_ALIAS FILE1)
qt_add_resources(terba_ui_docs terba_theory_resource PREFIX "/" FILES ${TERBA_THEORY_PDF})
add_dependencies(terba_ui_docs terba_theory_pdf)
