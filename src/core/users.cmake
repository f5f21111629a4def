# The company's users and the rights editor.
halcyra_logic_library(kv_users
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/users.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/rights_editor.cpp
    LIBS kv_login kv_menu kv_core)

halcyra_screen_library(kv_users_ui
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/users_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/rights_editor_screen.cpp
    LIBS kv_users kv_login_ui kv_menu_ui kv_core_ui)
