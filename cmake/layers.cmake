# The layers of src/ as checks: the build refuses a link that climbs a layer,
# and a test refuses an include that does.

# Collects every target that `target` links, directly or through others.
function(halcyra_collect_links target out)
    set(seen ${${out}})
    get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT libs)
        set(libs "")
    endif()
    foreach(lib ${libs})
        if(TARGET ${lib} AND NOT lib IN_LIST seen)
            list(APPEND seen ${lib})
            halcyra_collect_links(${lib} seen)
        endif()
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# halcyra_forbid_links(kv_masters kv_shell kv_company): a configure error when
# kv_masters reaches one of the others.
function(halcyra_forbid_links target)
    set(reached "")
    halcyra_collect_links(${target} reached)
    foreach(forbidden ${ARGN})
        if(forbidden IN_LIST reached)
            message(FATAL_ERROR "${target} must not link ${forbidden}: it sits above it")
        endif()
    endforeach()
endfunction()

set(HALCYRA_UPPER_LIBS kv_admin kv_admin_ui kv_company kv_company_ui kv_company_admin
    kv_company_admin_ui kv_shell kv_shell_ui kv_settings_ui)
foreach(lower kv_platform kv_core kv_security kv_schema kv_store kv_links kv_stock kv_settings
        kv_masters kv_accounts kv_stock_value kv_sales kv_purchase kv_inventory)
    halcyra_forbid_links(${lower} ${HALCYRA_UPPER_LIBS})
endforeach()

add_test(NAME test_layers_includes
         COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src
                 -P ${PROJECT_SOURCE_DIR}/cmake/layers_includes.cmake)
