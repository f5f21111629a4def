# The menu tree and toolbar of the main window (data and dispatch), and the
# entry-form selection per company.
halcyra_logic_library(kv_menu
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/menu_tree.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/entry_form_setting.cpp
    LIBS kv_core)

halcyra_screen_library(kv_menu_ui
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/menu_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/entry_form_setting_screen.cpp
    LIBS kv_menu kv_platform_ui)
