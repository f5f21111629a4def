# Editing a company's details, and removing companies and years.
halcyra_logic_library(kv_admin_company
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/company_edit.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/company_remove.cpp
    LIBS kv_company kv_schema kv_core)

halcyra_screen_library(kv_admin_company_ui
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/company_edit_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/company_remove_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/admin_screens.cpp
    LIBS kv_admin_company kv_admin_ui kv_datamgmt_ui kv_shell_ui)
