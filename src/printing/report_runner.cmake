#The report runner : templates shipped in the program's resources, the
#selection formula, the layout and the file destinations(kv_printing_report), and the
#preview window and printer(kv_printing_report_ui).
halcyra_logic_library(kv_printing_report
    SOURCES report_formula.cpp report_template.cpp report_data.cpp report_render.cpp
            report_document.cpp report_runner.cpp
    LIBS kv_core kv_platform Qt6::Gui)

#Every template in reports / ships inside the program; a new report needs only its file.
file(GLOB HALCYRA_REPORT_TEMPLATES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/*.json)
qt_add_resources(kv_printing_report report_templates
    PREFIX /reports
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/reports
    FILES ${HALCYRA_REPORT_TEMPLATES})

find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
halcyra_screen_library(kv_printing_report_ui
    SOURCES report_preview_screen.cpp
    LIBS kv_printing_report kv_platform_ui Qt6::PrintSupport)
