# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer targets, one per file reader: -DKESH_FUZZ=ON with CMAKE_CXX_COMPILER=clang++. The rules are
# built a second time, layer by layer, with the fuzzer's coverage and both sanitizers, so that the normal
# libraries are untouched.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KESH_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
endif()

set(KESH_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)

set(KESH_LOCALEDIR ${CMAKE_INSTALL_FULL_LOCALEDIR})
kesh_add_layers(_fuzz EXCLUDE_FROM_ALL)
foreach(layer ${KESH_LAYERS})
    target_compile_options(kesh_${layer}_fuzz PRIVATE ${KESH_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
endforeach()
target_link_libraries(kesh_shell_fuzz PUBLIC PkgConfig::SDL)
add_library(kesh_rules_fuzz INTERFACE)
target_link_libraries(kesh_rules_fuzz INTERFACE kesh_world_fuzz)
add_library(kesh_ui_fuzz INTERFACE)
target_link_libraries(kesh_ui_fuzz INTERFACE kesh_screens_fuzz)

add_custom_target(fuzz_targets)
file(GLOB KESH_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
foreach(src ${KESH_FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} EXCLUDE_FROM_ALL ${src})
    target_compile_options(${name} PRIVATE ${KESH_FUZZ_FLAGS} -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    if(name IN_LIST KESH_FUZZ_UI_TARGETS)
        target_link_libraries(${name} PRIVATE kesh_ui_fuzz)
        add_dependencies(${name} tree)
    else()
        target_link_libraries(${name} PRIVATE kesh_rules_fuzz)
    endif()
    target_compile_definitions(${name} PRIVATE KESH_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KESH_TREE="${KESH_TREE}")
    add_dependencies(fuzz_targets ${name})
endforeach()
