halcyra_test(test_admin_settings
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/positional_text_test.cpp
    LIBS kv_settings)
