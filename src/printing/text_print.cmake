# The text print engine, the printer port, list printing and CSV export.
# Qt Gui is linked for the printer canvas (QPainter, fonts) of graphic prints.
halcyra_logic_library(kv_printing
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/text_primitives.cpp
    LIBS kv_core kv_platform Qt6::Gui)
