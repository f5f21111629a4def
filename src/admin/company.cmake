# Companies and their years: creation, selection and their files.
halcyra_logic_library(kv_company
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/company.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/company_select.cpp
    LIBS kv_schema kv_core)

halcyra_screen_library(kv_company_ui
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/company_boxes_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/company_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/company_select_screen.cpp
    LIBS kv_company kv_schema_ui kv_platform_ui)
