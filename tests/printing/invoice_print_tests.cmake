# Invoice printing: the text layouts against golden files, the print
# dialog's runs, the mailing of reports, and the dialogs offscreen.
halcyra_test(test_invoice_print
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/../masters/masters_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_layouts_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/report_mail_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document_layouts_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document_print_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/standard_bill_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/vok_bill_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/memo_text_test.cpp
    LIBS kv_invoice_print kv_company kv_store)
target_compile_definitions(test_invoice_print PRIVATE
    PRINTING_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
target_include_directories(test_invoice_print PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../masters)

# The dialogs offscreen: a GoogleTest program with a graphical application.
halcyra_test(test_invoice_print_screens
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/../masters/masters_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_screen_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document_print_screen_test.cpp
    LIBS kv_invoice_print_ui kv_company kv_store Qt6::Widgets)
target_compile_definitions(test_invoice_print_screens PRIVATE
    PRINTING_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
target_include_directories(test_invoice_print_screens PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../masters)
