# Voucher printing: the voucher text layouts on 8x6 and 5x6 stationery and
# the voucher print dialog's runs (kv_voucher_print), and the dialog
# (kv_voucher_print_ui). Beside invoice printing, it reads account balances
# and writes the activity log.
halcyra_logic_library(kv_voucher_print
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/voucher_text.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_print.cpp
    LIBS kv_invoice_print kv_accounts kv_core)

halcyra_screen_library(kv_voucher_print_ui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/voucher_print_screen.cpp
    LIBS kv_voucher_print kv_invoice_print_ui)
