# Invoice printing: the invoice text layouts, the invoice print dialog's runs
# and the mailing of report files, and what the report windows share below
# their controls (kv_printing_invoice); the dialogs' output frame, the report
# selector frame every report window is built on, the invoice print dialog and
# the mail screen (kv_printing_invoice_ui).
halcyra_logic_library(kv_printing_invoice
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/print_run.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_text.cpp
        ${CMAKE_CURRENT_LIST_DIR}/excise_invoice_layout.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tax_invoice_layout.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print.cpp
        ${CMAKE_CURRENT_LIST_DIR}/report_mail.cpp
        ${CMAKE_CURRENT_LIST_DIR}/job_work_challan.cpp
        ${CMAKE_CURRENT_LIST_DIR}/quotation_text.cpp
        ${CMAKE_CURRENT_LIST_DIR}/standard_bill_text.cpp
        ${CMAKE_CURRENT_LIST_DIR}/vok_bill_text.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document_print.cpp
        ${CMAKE_CURRENT_LIST_DIR}/report_frame.cpp
    LIBS kv_printing kv_printing_report kv_core kv_platform)

halcyra_screen_library(kv_printing_invoice_ui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/print_output_frame_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/report_frame_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/print_run_shown.cpp
        ${CMAKE_CURRENT_LIST_DIR}/invoice_print_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/email_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/document_print_screen.cpp
    LIBS kv_printing_invoice kv_core_ui kv_platform_ui)
