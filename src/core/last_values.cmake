# Values taken from earlier documents: last document values, revised rates,
# PLA opening balances.
halcyra_logic_library(kv_last_values
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/last_values.cpp
    LIBS kv_core)
