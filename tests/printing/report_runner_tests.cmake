halcyra_test(test_report_formula SOURCES report_formula_test.cpp LIBS kv_report)

# The runner's files are compared with the expected files kept beside the
# tests; zlib, when present, lets the test read inside the word-processor file.
halcyra_test(test_report_runner SOURCES report_runner_test.cpp report_fixture.cpp LIBS kv_report)
target_compile_definitions(test_report_runner PRIVATE
    REPORT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/report_golden")
find_package(ZLIB QUIET)
if(ZLIB_FOUND)
    target_compile_definitions(test_report_runner PRIVATE HAVE_ZLIB)
    target_link_libraries(test_report_runner PRIVATE ZLIB::ZLIB)
endif()

halcyra_screen_test(test_report_preview_screen
    SOURCES report_preview_screen_test.cpp report_fixture.cpp
    LIBS kv_report_ui)
# A template of the tests' own, with a subreport, beside the shipped ones.
qt_add_resources(test_report_runner report_test_templates
    PREFIX /reports
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/report_templates
    FILES ${CMAKE_CURRENT_SOURCE_DIR}/report_templates/RptTestSub.json)
