# The layers of src/ as checks: the build refuses a link that climbs a layer,
# and a test refuses an include that does.

# (cmake/layers_check.cmake, included by cmake/Halcyra.cmake, holds the
# functions.)

set(HALCYRA_UPPER_LIBS kv_admin kv_admin_ui kv_admin_company kv_admin_company_ui kv_shell
    kv_shell_ui)
foreach(lower kv_platform kv_core kv_security kv_schema kv_store kv_links kv_stock kv_settings
        kv_masters kv_accounts kv_stock_value kv_sales kv_purchase kv_inventory)
    halcyra_forbid_links(${lower} ${HALCYRA_UPPER_LIBS})
endforeach()

# No library of the engine's folders links one of the program shell or of
# company administration, which come after them, not even through others.
halcyra_check_folders(
    FOLDERS platform core schema security store printing company photos settings stock masters
            accounts links datamgmt yearend trade production sales purchase vouchers
    ABOVE shell admin)

# No library links one of a later folder. (A link that has to climb for a
# while would be named after STANDING, and a named link that no longer climbs
# is reported; none does.)
halcyra_check_folder_order()

string(REPLACE ";" "," _halcyra_folders "${HALCYRA_FOLDERS}")
# The logic libraries' sources and the screen libraries' sources, for the
# include check to refuse a logic file that includes a screen library's header.
get_property(_halcyra_logic GLOBAL PROPERTY HALCYRA_LOGIC_SOURCES)
get_property(_halcyra_screen GLOBAL PROPERTY HALCYRA_SCREEN_SOURCES)
file(WRITE ${PROJECT_BINARY_DIR}/layers_sources.cmake
     "set(LOGIC_SOURCES \"${_halcyra_logic}\")\nset(SCREEN_SOURCES \"${_halcyra_screen}\")\n")
add_test(NAME test_layers_includes
         COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src -DFOLDERS=${_halcyra_folders}
                 -DSOURCES=${PROJECT_BINARY_DIR}/layers_sources.cmake
                 -P ${PROJECT_SOURCE_DIR}/cmake/layers_includes.cmake)

# The folder checks themselves, on a small project: it configures as it is,
# and stops, naming the link, once its lower library reaches a later
# folder's through another or links one itself; a standing link that no
# longer climbs is reported. Each test configures the project with one
# option and passes when the output matches `pass` and not `fail`.
function(_halcyra_layers_check_test name option pass fail)
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/tests/layers
                     -B ${CMAKE_CURRENT_BINARY_DIR}/${name}
                     -DHALCYRA_CMAKE=${PROJECT_SOURCE_DIR}/cmake ${option})
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pass}")
    if(fail)
        set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${fail}")
    endif()
endfunction()
_halcyra_layers_check_test(test_layers_check_holds -DWRONG=OFF "The layers hold" "")
_halcyra_layers_check_test(test_layers_check_refuses -DWRONG=ON
    "kv_low \\(src/low\\) must not link kv_high \\(src/high\\)" "The layers hold")
_halcyra_layers_check_test(test_layers_check_refuses_climb -DCLIMB=ON
    "kv_low \\(src/low\\) must not link kv_mid \\(src/mid\\): that folder comes later"
    "The layers hold")
_halcyra_layers_check_test(test_layers_check_stale_link -DSTALE=ON
    "kv_high>kv_low no longer climbs" "CMake Error")
