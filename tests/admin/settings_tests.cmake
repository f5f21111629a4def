halcyra_test(test_admin_settings
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_test_databases.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_fixture.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_company_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_document_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_wtrate_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_formdef_test.cpp
    LIBS kv_settings)
target_include_directories(test_admin_settings PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)

halcyra_screen_test(test_admin_settings_screens
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_test_databases.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/settings_screens_test.cpp
    LIBS kv_settings_ui)
target_include_directories(test_admin_settings_screens PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
