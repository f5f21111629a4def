# Login, rights, passwords, the closing backup and the start-up files.
halcyra_logic_library(kv_login
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/passwords.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/login.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/backup.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/login_startup.cpp
    LIBS kv_company kv_admin kv_core PkgConfig::SODIUM)
