halcyra_test(test_admin_company_admin
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/company_admin_edit_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/company_admin_remove_test.cpp
    LIBS kv_company_admin)
target_include_directories(test_admin_company_admin PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

halcyra_screen_test(test_admin_company_admin_screens
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/company_admin_screen_test.cpp
    LIBS kv_company_admin_ui)
target_include_directories(test_admin_company_admin_screens PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
