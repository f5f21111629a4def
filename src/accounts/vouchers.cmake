# Accounting vouchers (payment and receipt, and the kinds that follow on the
# same table): the voucher model, its checks, save, display and search
# (kv_vouchers), and the one voucher screen with its search window
# (kv_vouchers_ui). Beside the chart of accounts and the bill-wise store it
# writes the activity log and deletes voucher photographs.
halcyra_logic_library(kv_vouchers
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/voucher_model.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_save.cpp
        ${CMAKE_CURRENT_LIST_DIR}/payment_advice.cpp
        ${CMAKE_CURRENT_LIST_DIR}/cash_deposit.cpp
        ${CMAKE_CURRENT_LIST_DIR}/renumber.cpp
    LIBS kv_accounts kv_photos kv_printing kv_store kv_core)

halcyra_screen_library(kv_vouchers_ui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/voucher_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/payment_advice_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_search_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/voucher_numbers_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/cash_deposit_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/renumber_screen.cpp
    LIBS kv_vouchers kv_trade kv_accounts_ui kv_voucher_print_ui kv_photos_ui kv_schema_ui kv_core_ui kv_platform_ui)
