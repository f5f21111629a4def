# Product labels and envelopes: the label rows, layouts and envelope print
# (kv_label_print), and the label dialog and envelope settings screen
# (kv_label_print_ui).
halcyra_logic_library(kv_label_print
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/label_data.cpp
        ${CMAKE_CURRENT_LIST_DIR}/envelope_print.cpp
    LIBS kv_invoice_print kv_printing kv_report kv_settings kv_core kv_platform)

find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
halcyra_screen_library(kv_label_print_ui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/label_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/envelope_screen.cpp
    LIBS kv_label_print kv_settings_ui kv_platform_ui Qt6::PrintSupport)
