# Login, rights, passwords, the closing backup and the start-up files.
halcyra_logic_library(kv_login
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/passwords.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/login.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/backup.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/login_startup.cpp
    LIBS kv_company kv_admin kv_core PkgConfig::SODIUM)

# The main window and the login and password screens.
halcyra_screen_library(kv_login_ui
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/main_window_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/login_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/passwords_screen.cpp
    LIBS kv_login kv_company_ui kv_menu_ui kv_core_ui)
