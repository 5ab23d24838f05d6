# SPDX-License-Identifier: GPL-3.0-or-later
# One static library per layer, lowest first, each linked to the one below it and to nothing above: a
# call that points up the layers finds its symbol nowhere on the link line and fails to link. The shell
# and the screens are on SDL; the others never include it (a test greps for it).
set(KESH_LAYERS common realm conflict storage turn world shell screens)

# Makes kesh_<layer><suffix> for every layer; KESH_PLATFORM_SOURCE is the platform layer's side for the
# system built for (the desktop's src/common/platform.cpp unless set), KESH_LOCALEDIR where the installed
# catalogues are. Further arguments go to add_library (EXCLUDE_FROM_ALL).
function(kesh_add_layers suffix)
    if(NOT KESH_PLATFORM_SOURCE)
        set(KESH_PLATFORM_SOURCE ${CMAKE_SOURCE_DIR}/src/common/platform.cpp)
    endif()
    set(below "")
    foreach(layer ${KESH_LAYERS})
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
        if(layer STREQUAL "common")
            list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/common/platform.cpp)
            list(APPEND sources ${KESH_PLATFORM_SOURCE})
        endif()
        set(lib kesh_${layer}${suffix})
        add_library(${lib} STATIC ${ARGN} ${sources})
        target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_compile_definitions(${lib} PRIVATE KESH_LOCALEDIR="${KESH_LOCALEDIR}")
        if(below)
            target_link_libraries(${lib} PUBLIC ${below})
        endif()
        set(below ${lib})
    endforeach()
endfunction()
