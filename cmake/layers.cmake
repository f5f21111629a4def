# The layers of src/ as checks: the build refuses a link that climbs a layer,
# and a test refuses an include that does.

# (cmake/layers_check.cmake, included by cmake/Halcyra.cmake, holds the
# functions.)

set(HALCYRA_UPPER_LIBS kv_admin kv_admin_ui kv_company kv_company_ui kv_company_admin
    kv_company_admin_ui kv_shell kv_shell_ui kv_settings_ui)
foreach(lower kv_platform kv_core kv_security kv_schema kv_store kv_links kv_stock kv_settings
        kv_masters kv_accounts kv_stock_value kv_sales kv_purchase kv_inventory)
    halcyra_forbid_links(${lower} ${HALCYRA_UPPER_LIBS})
endforeach()

# No library of the engine's folders links one of the program shell or of
# company administration, which come after them. Some libraries of
# src/admin still belong to a lower layer: company creation and the
# schema's company files, the settings screens and the photographs.
halcyra_check_folders(
    FOLDERS platform core schema store settings masters accounts stock printing links datamgmt
            yearend sales trade purchase
    ABOVE shell admin
    EXCEPT kv_company kv_company_ui kv_settings_ui kv_photos kv_photos_ui)

add_test(NAME test_layers_includes
         COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src
                 -P ${PROJECT_SOURCE_DIR}/cmake/layers_includes.cmake)

# The folder check itself, on a small project: it configures as it is, and
# stops, naming the link, once its lower library links a later folder's.
add_test(NAME test_layers_check_holds
         COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/tests/layers
                 -B ${CMAKE_CURRENT_BINARY_DIR}/layers_check_holds
                 -DHALCYRA_CMAKE=${PROJECT_SOURCE_DIR}/cmake -DWRONG=OFF)
set_tests_properties(test_layers_check_holds PROPERTIES PASS_REGULAR_EXPRESSION "The layers hold")
add_test(NAME test_layers_check_refuses
         COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/tests/layers
                 -B ${CMAKE_CURRENT_BINARY_DIR}/layers_check_refuses
                 -DHALCYRA_CMAKE=${PROJECT_SOURCE_DIR}/cmake -DWRONG=ON)
set_tests_properties(test_layers_check_refuses PROPERTIES
    PASS_REGULAR_EXPRESSION "kv_low \\(src/low\\) must not link kv_high \\(src/high\\)"
    FAIL_REGULAR_EXPRESSION "The layers hold")
