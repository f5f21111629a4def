# Company preferences, document settings, weighted-average settings and the
# entry-screen customisation, read back through one set of routines.
halcyra_logic_library(kv_settings
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_sql.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_company.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_document.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_wtrate.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_formdef.cpp
    LIBS kv_admin kv_printing)

find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
halcyra_screen_library(kv_settings_ui
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_controls_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_wtrate_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_formdef_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_document_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_company_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_viewer_screen.cpp
    LIBS kv_settings kv_admin_ui kv_platform_ui kv_report Qt6::PrintSupport)
