# The shared document store of the year data file: documents, postings and
# their ties, link records and the opening-stock tables.
halcyra_logic_library(kv_docstore
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/docstore.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/postings.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/link_records.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/opening_stock.cpp
    LIBS kv_admin)
