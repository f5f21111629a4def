halcyra_test(test_admin_schema
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/schema_structure_test.cpp
    LIBS kv_admin)

halcyra_screen_test(test_admin_schema_screen
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/schema_screen_test.cpp
    LIBS kv_admin_ui)
