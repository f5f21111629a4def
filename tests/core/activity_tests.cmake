halcyra_test(test_core_activity
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/activity_log_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/activity_backup_test.cpp
    LIBS kv_activity)
target_include_directories(test_core_activity PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                      ${PROJECT_SOURCE_DIR}/tests/admin)

halcyra_screen_test(test_core_activity_screens
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/activity_screen_test.cpp
    LIBS kv_activity_ui)
target_include_directories(test_core_activity_screens PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                              ${PROJECT_SOURCE_DIR}/tests/admin)
