halcyra_test(test_admin_docstore
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/docstore_fixture.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/docstore_save_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/docstore_delete_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/docstore_postings_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/docstore_links_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/docstore_opening_stock_test.cpp
    LIBS kv_docstore)
