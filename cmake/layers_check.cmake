# The functions behind the layer checks of cmake/layers.cmake, kept apart so
# that a small project can try them on a link that climbs a layer.

# Records the source folder (a name of HALCYRA_FOLDERS) of a library, so
# that the folder checks find it.
function(halcyra_layer_library target folder)
    set_property(TARGET ${target} PROPERTY HALCYRA_FOLDER ${folder})
    set_property(GLOBAL APPEND PROPERTY HALCYRA_LAYER_LIBRARIES ${target})
endfunction()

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

# halcyra_check_folders(FOLDERS platform core ... ABOVE shell admin
#                       EXCEPT kv_company ...)
# A configure error when a library of one of FOLDERS reaches, directly or
# through others, a library of one of the ABOVE folders, which must come
# later in HALCYRA_FOLDERS than every one of FOLDERS. EXCEPT names libraries
# of the ABOVE folders that belong to a lower layer and may be linked.
function(halcyra_check_folders)
    cmake_parse_arguments(ARG "" "" "FOLDERS;ABOVE;EXCEPT" ${ARGN})
    foreach(upper ${ARG_ABOVE})
        list(FIND HALCYRA_FOLDERS ${upper} upperAt)
        foreach(lower ${ARG_FOLDERS})
            list(FIND HALCYRA_FOLDERS ${lower} lowerAt)
            if(upperAt EQUAL -1 OR lowerAt EQUAL -1 OR NOT upperAt GREATER lowerAt)
                message(FATAL_ERROR "The folder ${upper} must come after ${lower} in HALCYRA_FOLDERS")
            endif()
        endforeach()
    endforeach()
    get_property(libraries GLOBAL PROPERTY HALCYRA_LAYER_LIBRARIES)
    foreach(target ${libraries})
        get_target_property(folder ${target} HALCYRA_FOLDER)
        if(NOT folder IN_LIST ARG_FOLDERS)
            continue()
        endif()
        set(reached "")
        halcyra_collect_links(${target} reached)
        foreach(lib ${reached})
            if(lib IN_LIST ARG_EXCEPT)
                continue()
            endif()
            get_target_property(libFolder ${lib} HALCYRA_FOLDER)
            if(libFolder IN_LIST ARG_ABOVE)
                message(FATAL_ERROR "${target} (src/${folder}) must not link ${lib} "
                                    "(src/${libFolder}): that folder comes later")
            endif()
        endforeach()
    endforeach()
endfunction()
