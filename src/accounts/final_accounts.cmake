# The final accounts' report windows on the report selector frame (the trial
# balance, the profit and loss account, the balance sheet), their list
# windows and the accounts drill-down.
halcyra_screen_library(kv_final_accounts_ui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/trial_balance_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/final_accounts_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/account_tally_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/bill_outstanding_screen.cpp
    LIBS kv_accounts kv_accounts_ui kv_stock_value kv_reports_ui kv_printing_ui kv_platform_ui)
