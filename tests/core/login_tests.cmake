halcyra_test(test_core_login
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/login_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/login_passwords_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/login_backup_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/login_startup_test.cpp
    LIBS kv_login)
target_include_directories(test_core_login PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                   ${PROJECT_SOURCE_DIR}/tests/admin)

halcyra_screen_test(test_core_login_screens
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/login_screen_test.cpp
    LIBS kv_login_ui)
