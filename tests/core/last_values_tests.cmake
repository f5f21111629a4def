halcyra_test(test_core_last_values
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/last_values_test.cpp
    LIBS kv_last_values kv_admin)
