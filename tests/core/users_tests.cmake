halcyra_test(test_core_users
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/users_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/users_rights_test.cpp
    LIBS kv_users)
target_include_directories(test_core_users PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                   ${PROJECT_SOURCE_DIR}/tests/admin)

halcyra_screen_test(test_core_users_screens
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/users_screen_test.cpp
    LIBS kv_users_ui)
target_include_directories(test_core_users_screens PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                           ${PROJECT_SOURCE_DIR}/tests/admin)
