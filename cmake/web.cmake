# SPDX-License-Identifier: GPL-3.0-or-later
# The browser game (configured with emcmake): the same layers as the desktop's program, with the
# browser's side of the platform layer (web/platform_web.cpp) in the place of the desktop's, linked
# against the libraries that web/build_stack.sh compiled into KESH_WEB_PREFIX, with the data tree
# KESH_WEB_TREE packed beside it. The page around it is made by web/make_site.sh.
set(KESH_WEB_PREFIX "" CACHE PATH "The browser's libraries, as web/build_stack.sh installs them")
set(KESH_WEB_TREE "" CACHE PATH "The data tree to pack for the browser (without any player's files)")
if(NOT EXISTS ${KESH_WEB_PREFIX}/lib/libSDL.a OR NOT EXISTS ${KESH_WEB_TREE}/fonts)
    message(FATAL_ERROR "KESH_WEB_PREFIX and KESH_WEB_TREE must name the built stack and a staged tree")
endif()

# The layers' libraries as on the desktop, with the browser's platform side, optimised and compiled against
# the built SDL's headers before Emscripten's own SDL emulation, which <SDL/SDL.h> would find first.
set(KESH_PLATFORM_SOURCE ${CMAKE_SOURCE_DIR}/web/platform_web.cpp)
set(KESH_LOCALEDIR /kesh/locale)
kesh_add_layers("")
foreach(layer ${KESH_LAYERS})
    target_include_directories(kesh_${layer} BEFORE PRIVATE ${KESH_WEB_PREFIX}/include)
    target_compile_options(kesh_${layer} PRIVATE -O3)
endforeach()
add_executable(kesh ${CMAKE_SOURCE_DIR}/src/main.cpp)
set_target_properties(kesh PROPERTIES SUFFIX ".js")
target_include_directories(kesh BEFORE PRIVATE ${KESH_WEB_PREFIX}/include)
target_compile_definitions(kesh PRIVATE KESH_VERSION="${PROJECT_VERSION}")
target_compile_options(kesh PRIVATE -O3)
# By full path: -lSDL would be taken for Emscripten's emulation. The static libraries name no
# dependencies of their own, so the order is spelled out.
target_link_libraries(kesh PRIVATE kesh_screens
    ${KESH_WEB_PREFIX}/lib/libSDL_ttf.a ${KESH_WEB_PREFIX}/lib/libSDL_image.a
    ${KESH_WEB_PREFIX}/lib/libfreetype.a ${KESH_WEB_PREFIX}/lib/libpng16.a ${KESH_WEB_PREFIX}/lib/libjpeg.a
    ${KESH_WEB_PREFIX}/lib/libz.a ${KESH_WEB_PREFIX}/lib/libSDL.a)
# The game's blocking event loop runs as it is: Asyncify lets a wait give the browser its turn. One
# thread: the pictures are then decoded on the page's own.
target_link_options(kesh PRIVATE -O3 -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=FS,ENV,UTF8ToString,addRunDependency,removeRunDependency
    --pre-js ${CMAKE_SOURCE_DIR}/web/page.js --preload-file ${KESH_WEB_TREE}@/kesh)
set_property(TARGET kesh APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page.js ${KESH_WEB_TREE}.stamp)
