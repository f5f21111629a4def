# Declarations of every database file's tables, the structure upgrade and the
# shipped and template database files.
halcyra_logic_library(kv_admin
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/schema.cpp
    LIBS kv_core)
