# The activity log, and the backup and restore screens.
halcyra_logic_library(kv_activity
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/activity_log.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/backup_restore.cpp
    LIBS kv_login kv_core)

halcyra_screen_library(kv_activity_ui
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/backup_restore_screen.cpp
    LIBS kv_activity kv_menu_ui kv_core_ui)
