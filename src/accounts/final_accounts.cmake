# The final accounts' report windows: the trial balance on the report
# selector frame, with its list window.
halcyra_screen_library(kv_final_accounts_ui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/trial_balance_screen.cpp
    LIBS kv_accounts kv_reports_ui kv_printing_ui kv_platform_ui)
