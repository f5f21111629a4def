# Product labels and envelopes: the label rows, layouts and envelope print
# (kv_printing_label). The label dialog and the envelope settings screen are
# windows of src/masters.
halcyra_logic_library(kv_printing_label
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/label_data.cpp
        ${CMAKE_CURRENT_LIST_DIR}/envelope_print.cpp
    LIBS kv_printing_invoice kv_printing kv_printing_report kv_core kv_platform)
