# Company preferences, document settings, weighted-average settings and the
# entry-screen customisation, read back through one set of routines.
halcyra_logic_library(kv_settings
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/positional_text.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_sql.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_company.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_document.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_wtrate.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_formdef.cpp
    LIBS kv_admin)
