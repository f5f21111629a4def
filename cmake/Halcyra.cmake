# Helpers that give every subsystem folder the same two-library shape:
# a logic library (Qt Core and Qt SQL only) and a screen library on top of it.

set(HALCYRA_PCH_LOGIC ${PROJECT_SOURCE_DIR}/src/pch/logic_pch.h)
set(HALCYRA_PCH_SCREEN ${PROJECT_SOURCE_DIR}/src/pch/screen_pch.h)

# Each precompiled header is compiled once, by a small host target, and every
# library and test reuses it: compiling the Qt headers anew for each target
# took as long as compiling all the sources. The hosts get the same flags as
# their users (Qt's definitions, -fPIC), so that GCC accepts the header.
add_library(halcyra_pch_logic OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(halcyra_pch_logic PRIVATE Qt6::Core Qt6::Sql)
target_precompile_headers(halcyra_pch_logic PRIVATE ${HALCYRA_PCH_LOGIC})
# Test programs compile without optimisation in the Check build (-O0): about
# half the compile time of -O1 for the same test sources, while the libraries
# they test keep -O1. GCC takes a precompiled header only at the optimisation
# level it was made with, so the tests have hosts of their own.
# Outside the Check build the tests' flags are the libraries' own, and they
# reuse the libraries' header instead of compiling the same one again.
set(HALCYRA_TEST_OPTIMIZE $<$<CONFIG:Check>:-O0>)
if(CMAKE_BUILD_TYPE STREQUAL "Check")
    add_library(halcyra_pch_logic_test OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    target_link_libraries(halcyra_pch_logic_test PRIVATE Qt6::Core Qt6::Sql)
    target_compile_options(halcyra_pch_logic_test PRIVATE ${HALCYRA_TEST_OPTIMIZE})
    target_precompile_headers(halcyra_pch_logic_test PRIVATE ${HALCYRA_PCH_LOGIC})
    set(HALCYRA_PCH_LOGIC_TEST halcyra_pch_logic_test)
else()
    set(HALCYRA_PCH_LOGIC_TEST halcyra_pch_logic)
endif()
add_library(halcyra_pch_screen OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(halcyra_pch_screen PRIVATE Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets)
target_precompile_headers(halcyra_pch_screen PRIVATE ${HALCYRA_PCH_SCREEN})
target_include_directories(halcyra_pch_screen PRIVATE ${PROJECT_SOURCE_DIR}/src)
# The screen tests' header adds Qt Test. GCC takes a precompiled header only
# where the macros it looks at are defined as they were when it was made, and
# Qt Test's header looks at the QT_*_LIB macros of the modules a program links
# (and at the test's own build folder): the host and every screen test leave
# out those of the modules no test uses through Qt Test, and the folders.
set(HALCYRA_SCREEN_TEST_UNDEFINES -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR
    -UQT_NETWORK_LIB -UQT_MULTIMEDIA_LIB -UQT_PRINTSUPPORT_LIB)
add_library(halcyra_pch_screen_test OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(halcyra_pch_screen_test PRIVATE
    Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets Qt6::Test)
target_compile_options(halcyra_pch_screen_test PRIVATE ${HALCYRA_SCREEN_TEST_UNDEFINES}
    ${HALCYRA_TEST_OPTIMIZE})
target_precompile_headers(halcyra_pch_screen_test PRIVATE
    ${PROJECT_SOURCE_DIR}/src/pch/screen_test_pch.h)
target_include_directories(halcyra_pch_screen_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(halcyra_pch_logic ${HALCYRA_PCH_LOGIC_TEST} halcyra_pch_screen
    halcyra_pch_screen_test PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Unity builds: each library and test program compiles its sources in
# batches of HALCYRA_UNITY_BATCH, one compiler run per batch, which reads the
# precompiled header and instantiates the shared templates once for the batch
# in place of once per source. Names at file scope (anonymous namespaces,
# statics) must then differ between the sources of a target. A source whose
# names clash with another's of its target is listed (from src/) in
# HALCYRA_NO_UNITY_SOURCES and compiles alone; a target with many such sources
# is listed whole in HALCYRA_NO_UNITY. Take them off once the names differ.
option(HALCYRA_UNITY "Compile each target's sources in batches (unity build)" ON)
set(HALCYRA_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
set(HALCYRA_NO_UNITY)
set(HALCYRA_NO_UNITY_SOURCES)

function(_halcyra_unity name)
    if(NOT HALCYRA_UNITY OR name IN_LIST HALCYRA_NO_UNITY)
        return()
    endif()
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE ${HALCYRA_UNITY_BATCH})
    # A batch includes its sources, so GCC takes each for a header and warns
    # of every test fixture in an anonymous namespace that a test derives
    # from; in a source of its own that is how it should be.
    if(name MATCHES "^test_")
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    get_target_property(sources ${name} SOURCES)
    foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${path})
        if(relative IN_LIST HALCYRA_NO_UNITY_SOURCES)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# What every test run sets: the offscreen platform for screens, and a longer
# limit for one test function than Qt's five minutes, since a table that
# opens many windows in turn can take that long on a small, busy machine.
# (The cheapest password hashes are turned on by
# tests/support/test_switches.cpp, linked into every test program; the
# program reads no test switch.)
set(HALCYRA_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=1200000)

include(${CMAKE_CURRENT_LIST_DIR}/layers_check.cmake)

# Records the src/ folder a library is declared in, for the layer checks.
function(_halcyra_folder name)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" folder "${relative}")
    halcyra_layer_library(${name} ${folder})
endfunction()

# halcyra_logic_library(kv_core SOURCES a.cpp ... LIBS kv_platform ...)
# Keeps the sources of a library, as paths under src/, in a global property:
# the include check (cmake/layers_includes.cmake) reads which files are logic
# and which headers belong to screen libraries.
function(_halcyra_note_sources property)
    foreach(source ${ARGN})
        get_filename_component(path ${source} ABSOLUTE)
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/src ${path})
        set_property(GLOBAL APPEND PROPERTY ${property} ${path})
    endforeach()
endfunction()

function(halcyra_logic_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    _halcyra_note_sources(HALCYRA_LOGIC_SOURCES ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${ARG_LIBS})
    target_precompile_headers(${name} REUSE_FROM halcyra_pch_logic)
    _halcyra_unity(${name})
    _halcyra_folder(${name})
endfunction()

# halcyra_screen_library(kv_core_ui SOURCES a_screen.cpp ... LIBS kv_core ...)
# Screen classes are QObjects: moc runs on these libraries (and on the screen
# tests), not on the logic libraries.
function(halcyra_screen_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    _halcyra_note_sources(HALCYRA_SCREEN_SOURCES ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets ${ARG_LIBS})
    target_precompile_headers(${name} REUSE_FROM halcyra_pch_screen)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    _halcyra_unity(${name})
    _halcyra_folder(${name})
endfunction()

# The folders' test fixtures (*_fixture.cpp, *_test_databases.cpp) that test
# programs list among their sources compile once each, into an object library
# of their own whose objects every program listing them links: a fixture
# listed by nineteen programs used to compile nineteen times. The fixture
# takes the include folders, definitions and options of the first program that lists
# it. _halcyra_test_program adds the program with its own sources and the
# fixtures' objects.
set(HALCYRA_SHARED_TEST_SOURCE "(_fixture|_test_databases)\\.cpp$")

function(_halcyra_test_program name pch)
    set(own)
    set(shared)
    foreach(source ${ARGN})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(path MATCHES "${HALCYRA_SHARED_TEST_SOURCE}")
            list(APPEND shared ${path})
        else()
            list(APPEND own ${source})
        endif()
    endforeach()
    add_executable(${name} ${own})
    foreach(path ${shared})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
        string(MAKE_C_IDENTIFIER "halcyra_fx_${relative}" fixture)
        if(NOT TARGET ${fixture})
            get_filename_component(folder ${path} DIRECTORY)
            add_library(${fixture} OBJECT ${path})
            target_include_directories(${fixture} PRIVATE ${folder}
                $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
            target_compile_definitions(${fixture} PRIVATE
                $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
            target_compile_options(${fixture} PRIVATE $<TARGET_PROPERTY:${name},COMPILE_OPTIONS>)
            target_link_libraries(${fixture} PRIVATE $<TARGET_PROPERTY:${name},LINK_LIBRARIES>)
            target_precompile_headers(${fixture} REUSE_FROM ${pch})
        endif()
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:${fixture}>)
    endforeach()
endfunction()

# halcyra_test(test_core_values SOURCES values_test.cpp LIBS kv_core)
# A GoogleTest executable run by CTest; each test makes its own data folder.
function(halcyra_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    _halcyra_test_program(${name} ${HALCYRA_PCH_LOGIC_TEST} ${ARG_SOURCES})
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:halcyra_test_switches>)
    target_link_libraries(${name} PRIVATE halcyra_test_support GTest::gtest_main ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${HALCYRA_TEST_OPTIMIZE})
    target_precompile_headers(${name} REUSE_FROM ${HALCYRA_PCH_LOGIC_TEST})
    _halcyra_unity(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${HALCYRA_TEST_ENVIRONMENT}")
endfunction()

# halcyra_screen_test(test_core_screens SOURCES ... LIBS kv_core_ui)
# A Qt Test executable for screens, run on the offscreen platform. Sources
# that register their test class with HALCYRA_SCREEN_TEST (in place of
# QTEST_MAIN) make one program together, a folder's screen tests in one; the
# shared main (tests/support/screen_test_main.cpp) runs every class, or those
# named on the command line.
function(halcyra_screen_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    _halcyra_test_program(${name} halcyra_pch_screen_test ${ARG_SOURCES})
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:halcyra_test_switches>)
    target_link_libraries(${name} PRIVATE halcyra_test_support halcyra_screen_test_main Qt6::Test
        Qt6::Widgets ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${HALCYRA_SCREEN_TEST_UNDEFINES} ${HALCYRA_TEST_OPTIMIZE})
    target_precompile_headers(${name} REUSE_FROM halcyra_pch_screen_test)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    # A test's Qt Test class is moc'ed into the .moc file its source includes:
    # the target's moc umbrella is empty and needs no precompiled header.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    _halcyra_unity(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${HALCYRA_TEST_ENVIRONMENT}")
endfunction()
