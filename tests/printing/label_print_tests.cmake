# Product labels and envelopes: the label rows and templates, the envelope
# print on a recording printer, and the label dialog and envelope settings
# offscreen.
halcyra_test(test_label_print
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/../masters/masters_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/label_print_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/envelope_print_test.cpp
    LIBS kv_label_print kv_company kv_store)
target_compile_definitions(test_label_print PRIVATE
    PRINTING_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
target_include_directories(test_label_print PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../masters)

halcyra_test(test_label_print_screens
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/../masters/masters_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/label_screen_test.cpp
    LIBS kv_masters_ui kv_company kv_store Qt6::Widgets Qt6::Test)
target_compile_definitions(test_label_print_screens PRIVATE
    PRINTING_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
target_include_directories(test_label_print_screens PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../masters)
