# Declarations of every database file's tables, the structure upgrade and the
# shipped and template database files.
halcyra_logic_library(kv_admin
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/schema.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_seeds.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_catalogue.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_masters_rows.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_shipped.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_shipped_tables.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_yeardata.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_masters.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_company.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/structure_upgrade.cpp
    LIBS kv_core)

# The "Update Database" screen.
halcyra_screen_library(kv_admin_ui
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/update_database_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/column_limits_screen.cpp
    LIBS kv_admin kv_platform_ui)
