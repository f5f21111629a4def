# Voucher printing: the text layouts against golden files, the dialog's runs
# and its log row, and the dialog offscreen.
halcyra_test(test_voucher_print
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/../masters/masters_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_print_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_layouts_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_print_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_print_screen_test.cpp
    LIBS kv_vouchers_ui kv_company kv_store Qt6::Widgets)
target_compile_definitions(test_voucher_print PRIVATE
    PRINTING_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
target_include_directories(test_voucher_print PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../masters)
