# The text print engine, the printer port, list printing, CSV export and the
# rate routines of the reports.
# Qt Gui is linked for the printer canvas (QPainter, fonts) of graphic prints.
halcyra_logic_library(kv_printing
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/text_primitives.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ansi_text.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text_print_file.cpp
        ${CMAKE_CURRENT_LIST_DIR}/printer_port.cpp
        ${CMAKE_CURRENT_LIST_DIR}/print_settings.cpp
        ${CMAKE_CURRENT_LIST_DIR}/product_rates.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text_print_job.cpp
        ${CMAKE_CURRENT_LIST_DIR}/printer_canvas.cpp
        ${CMAKE_CURRENT_LIST_DIR}/list_print.cpp
        ${CMAKE_CURRENT_LIST_DIR}/csv_export.cpp
        ${CMAKE_CURRENT_LIST_DIR}/list_view_model.cpp
        ${CMAKE_CURRENT_LIST_DIR}/print_formats.cpp
        ${CMAKE_CURRENT_LIST_DIR}/list_print_settings.cpp
    LIBS kv_printing_report kv_core kv_platform Qt6::Gui)

find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
halcyra_screen_library(kv_printing_ui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/print_margin_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/print_format_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/list_print_settings_screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/list_window_print.cpp
        ${CMAKE_CURRENT_LIST_DIR}/printing_screens.cpp
    LIBS kv_printing kv_schema_ui kv_platform_ui Qt6::PrintSupport)
