# The reference documents: Help writing the theory document, the help window,
# the staged data files, and the built PDF itself.
get_target_property(TERBA_THEORY_PDF_FILE terba_theory_pdf PDF_FILE)
get_target_property(TERBA_DATA_STAGE terba_data STAGE_DIR)

add_executable(docs_tests ${CMAKE_CURRENT_LIST_DIR}/DocsTest.cpp)
# The document's statements about the calculators' results are checked
# against a run of those calculators.
target_link_libraries(docs_tests PRIVATE terba_ui_docs terba_theory study GTest::gtest
  Qt6::Widgets)
target_compile_definitions(docs_tests PRIVATE
  TERBA_THEORY_PDF_FILE="${TERBA_THEORY_PDF_FILE}"
  TERBA_DATA_STAGE="${TERBA_DATA_STAGE}"
  TERBA_DATA_SOURCE="${CMAKE_SOURCE_DIR}/data")
add_dependencies(docs_tests terba_data terba_theory_pdf)
# Under C and under the Russian locale generated into the build. The test
# program sets the locale itself from --locale: a list of variables in
# PROPERTIES ENVIRONMENT would reach the tests as its first one only.
gtest_discover_tests(docs_tests DISCOVERY_TIMEOUT 60 TEST_SUFFIX .C EXTRA_ARGS --locale=C
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
gtest_discover_tests(docs_tests DISCOVERY_TIMEOUT 60 TEST_SUFFIX .ru EXTRA_ARGS --locale=ru
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

add_test(NAME Docs_TheoryPdf_PagesFontsAndText
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/DocsCheckPdf.sh ${TERBA_THEORY_PDF_FILE})
