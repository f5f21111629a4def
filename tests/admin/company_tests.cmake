halcyra_test(test_admin_company
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/company_creation_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/company_select_test.cpp
    LIBS kv_company)
target_include_directories(test_admin_company PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
