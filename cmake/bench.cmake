# SPDX-License-Identifier: GPL-3.0-or-later
find_package(benchmark REQUIRED)
# One program prints the whole table. It sees the drawing calls through the linker's --wrap, so that
# a redraw can be recorded and replayed bare as its floor.
file(GLOB KESH_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_executable(bench_kesh ${KESH_BENCH_SOURCES})
target_link_libraries(bench_kesh PRIVATE kesh_ui benchmark::benchmark)
target_compile_definitions(bench_kesh PRIVATE KESH_TREE="${KESH_TREE}")
target_link_options(bench_kesh PRIVATE
    "LINKER:--wrap=SDL_UpperBlit,--wrap=SDL_Flip,--wrap=SDL_SetClipRect,--wrap=TTF_RenderUTF8_Blended"
    "LINKER:--wrap=TTF_OpenFontRW")

# The whole start-up is timed as the program started under an X server, beside a bare SDL program
# that shows the same first screen (SDL alone, as any SDL program links it).
pkg_check_modules(BENCH_X REQUIRED IMPORTED_TARGET x11 xext)
pkg_check_modules(BARE_SDL REQUIRED IMPORTED_TARGET sdl)
add_executable(kesh_bare_window ${CMAKE_SOURCE_DIR}/bench/bare_window/bare_window.cpp)
target_link_libraries(kesh_bare_window PRIVATE PkgConfig::BARE_SDL)
target_link_libraries(bench_kesh PRIVATE PkgConfig::BENCH_X)
add_dependencies(bench_kesh kesh kesh_bare_window)
