halcyra_test(test_printing_text
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/text_primitives_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text_print_job_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/list_print_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/print_formats_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/product_rates_test.cpp
    LIBS kv_printing)
target_compile_definitions(test_printing_text PRIVATE
    PRINTING_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")

halcyra_screen_test(test_printing_screens
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/printing_screens_test.cpp
    LIBS kv_printing_ui)
