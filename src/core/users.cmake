# The company's users and the rights editor.
halcyra_logic_library(kv_users
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/users.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/rights_editor.cpp
    LIBS kv_login kv_menu kv_core)
