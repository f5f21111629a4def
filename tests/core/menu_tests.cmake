halcyra_test(test_core_menu
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/menu_tree_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/entry_form_setting_test.cpp
    LIBS kv_menu kv_admin)

halcyra_screen_test(test_core_menu_screens
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/menu_screen_test.cpp
    LIBS kv_menu_ui kv_admin)

halcyra_screen_test(test_core_entry_form_screen
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/entry_form_setting_screen_test.cpp
    LIBS kv_menu_ui kv_admin)
