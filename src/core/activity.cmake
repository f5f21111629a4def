# The activity log, and the backup and restore screens.
halcyra_logic_library(kv_activity
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/activity_log.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/backup_restore.cpp
    LIBS kv_login kv_core)
