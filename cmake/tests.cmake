# SPDX-License-Identifier: GPL-3.0-or-later
# The suites: unit (rules, no display), screens (SDL dummy driver), e2e (the real program under Xvfb).
find_package(GTest REQUIRED)
set(KESH_SAN_ENV "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
include(${CMAKE_SOURCE_DIR}/cmake/gtest_suites.cmake)

file(GLOB KESH_UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
# The scripted player is compiled once, for the suite and for kesh_scripted_games.
list(REMOVE_ITEM KESH_UNIT_SOURCES ${CMAKE_SOURCE_DIR}/tests/unit/scripted_player.cpp)
if(KESH_UNIT_SOURCES)
    add_executable(unit_tests ${KESH_UNIT_SOURCES} $<TARGET_OBJECTS:kesh_scripted_player>)
    target_link_libraries(unit_tests PRIVATE kesh_rules GTest::gtest GTest::gtest_main)
    target_compile_definitions(unit_tests PRIVATE KESH_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KESH_TREE="${KESH_TREE}")
    kesh_add_gtest_suites(NAME unit TARGET unit_tests TIMEOUT 300 ENVIRONMENT SDL_VIDEODRIVER=dummy ${KESH_SAN_ENV})
endif()

file(GLOB KESH_SCREEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/screens/*.cpp)
if(KESH_SCREEN_SOURCES)
    add_executable(screen_tests ${KESH_SCREEN_SOURCES})
    target_link_libraries(screen_tests PRIVATE kesh_ui GTest::gtest GTest::gtest_main)
    target_compile_definitions(screen_tests PRIVATE KESH_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KESH_TREE="${KESH_TREE}")
    add_dependencies(screen_tests tree test_catalogues)
    target_compile_definitions(screen_tests PRIVATE KESH_TEST_LOCALE="${KESH_TEST_LOCALE}")
    # The legibility check reads every text back with tesseract; it runs beside the other screen tests,
    # and once: what it measures is the fonts, which the sanitizers do not change. Each of its parts (a
    # language and a share of the lines) is an entry of its own, so that they run side by side.
    kesh_add_gtest_suites(NAME screens TARGET screen_tests EXCLUDE "LegibilityTest$" TIMEOUT 300
        ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${KESH_SAN_ENV})
    if(NOT KESH_SANITIZE)
        kesh_add_gtest_suites(NAME legibility TARGET screen_tests MATCH "LegibilityTest$" EACH "." TIMEOUT 300
            ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
    endif()
endif()

# Every fuzz target once over each input of its kept corpus, with a plain main instead of libFuzzer, so
# that a mended finding stays mended in this build and under the sanitizers.
# The main is compiled once for all of them.
add_library(kesh_replay_main OBJECT ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
file(GLOB KESH_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
foreach(src ${KESH_FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(replay_${name} ${src} $<TARGET_OBJECTS:kesh_replay_main>)
    if(name IN_LIST KESH_FUZZ_UI_TARGETS)
        target_link_libraries(replay_${name} PRIVATE kesh_ui)
        add_dependencies(replay_${name} tree)
    else()
        target_link_libraries(replay_${name} PRIVATE kesh_rules)
    endif()
    target_compile_definitions(replay_${name} PRIVATE KESH_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KESH_TREE="${KESH_TREE}")
    add_test(NAME corpus_${name} COMMAND replay_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    set_tests_properties(corpus_${name} PROPERTIES ENVIRONMENT "${KESH_SAN_ENV}" TIMEOUT 300)
endforeach()

# The rules never include SDL.
add_test(NAME rules_without_sdl
    COMMAND sh -c "! grep -rnE '#include *[<\"](SDL|SDL/)' src/common src/realm src/turn src/conflict src/storage src/world"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(rules_without_sdl PROPERTIES TIMEOUT 60)

# Includes and calls point one way, down the layers of cmake/layers.cmake.
add_test(NAME includes_one_way
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/includes_one_way.sh ${KESH_LAYERS}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(includes_one_way PROPERTIES TIMEOUT 60)
add_test(NAME links_one_way
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/links_one_way.sh $<TARGET_FILE_DIR:kesh_common> ${KESH_LAYERS})
set_tests_properties(links_one_way PROPERTIES TIMEOUT 60)

if(TARGET kesh_check_tree)
    add_test(NAME tree COMMAND kesh_check_tree ${KESH_TREE})
    set_tests_properties(tree PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" TIMEOUT 120)
endif()

# The shaped fonts call themselves modified and list their changes, as their notices do.
add_test(NAME font_names COMMAND ${KESH_PYTHON} -B ${CMAKE_SOURCE_DIR}/tests/tools/test_font_names.py ${KESH_TREE})
set_tests_properties(font_names PROPERTIES TIMEOUT 120)

# The file checker over the files a game leaves, good and edited.
if(TARGET kesh_check)
    add_test(NAME check_files COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/test_check.sh)
    set_tests_properties(check_files PROPERTIES
        ENVIRONMENT "KESH_CHECK=$<TARGET_FILE:kesh_check>;KESH_E2E_SETUP=$<TARGET_FILE:e2e_setup>;KESH_TREE=${KESH_TREE};${KESH_SAN_ENV}"
        TIMEOUT 120)
endif()

# The realm's history drawn from a scripted game's per-turn copies.
add_test(NAME history_pages COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/test_history.sh)
set_tests_properties(history_pages PROPERTIES
    ENVIRONMENT "KESH_HISTORY=${CMAKE_SOURCE_DIR}/tools/kesh_history.py;KESH_SCRIPTED_GAMES=$<TARGET_FILE:kesh_scripted_games>;KESH_TREE=${KESH_TREE};KESH_CHECK=$<TARGET_FILE:kesh_check>;${KESH_SAN_ENV}"
    TIMEOUT 300)

# The menu entry and the AppStream description as the desktops read them, and every icon size drawn.
add_test(NAME desktop_entry COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/dist/kesh.desktop)
# appstreamcli ends with 0 over pedantic findings: any finding fails the test.
add_test(NAME appstream_metainfo COMMAND sh -c "out=$(appstreamcli validate --no-net --pedantic --explain \"$0\") || { echo \"$out\"; exit 1; }; echo \"$out\"; ! echo \"$out\" | grep -q '^[EWIP]:'"
    ${CMAKE_BINARY_DIR}/${KESH_DESKTOP_ID}.metainfo.xml)
add_test(NAME desktop_icons
    COMMAND sh -c "for n in 48 64 128 256; do identify -format '%w %h %[channels]\\n' desktop-icons/hicolor/\${n}x\${n}/apps/kesh.png | grep -qx \"\$n \$n srgba\" || { echo \"icon \$n missing or not \${n}x\$n with alpha\"; exit 1; }; done"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(desktop_entry appstream_metainfo desktop_icons PROPERTIES TIMEOUT 120)

# End-to-end scripts: each gets the program, the staged tree, the source folder and their helper, which
# prepares games and tells where the actions screen's buttons stand.
add_executable(e2e_setup ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_setup.cpp)
target_link_libraries(e2e_setup PRIVATE kesh_ui)
add_dependencies(e2e_setup tree)
# The places the scripts click at (tests/e2e/places.sh) are where the game draws its buttons.
add_test(NAME e2e_places COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/places_current.sh)
set_tests_properties(e2e_places PROPERTIES
    ENVIRONMENT "KESH_E2E_SETUP=$<TARGET_FILE:e2e_setup>;KESH_TREE=${KESH_TREE};KESH_SOURCE_DIR=${CMAKE_SOURCE_DIR};${KESH_SAN_ENV}"
    TIMEOUT 120)
file(GLOB KESH_E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.sh)
foreach(script ${KESH_E2E_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME e2e_${name} COMMAND bash ${script})
    set_tests_properties(e2e_${name} PROPERTIES
        ENVIRONMENT "KESH_BIN=$<TARGET_FILE:kesh>;KESH_E2E_SETUP=$<TARGET_FILE:e2e_setup>;KESH_TREE=${KESH_TREE};KESH_SOURCE_DIR=${CMAKE_SOURCE_DIR};KESH_BUILD=${CMAKE_BINARY_DIR};${KESH_SAN_ENV}"
        TIMEOUT 300)
endforeach()

# Every file says its copyright and licence (REUSE). Only in a git checkout: reuse asks git which files
# are sources, and a build folder inside an unpacked tree would count as unlicensed files.
find_program(KESH_REUSE reuse)
if(KESH_REUSE AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
    # reuse skips a file whose SPDX line it cannot parse with only an error in its log: that fails too.
    add_test(NAME reuse_lint COMMAND sh -c "out=$(\"$0\" --root . lint 2>&1) || { echo \"$out\"; exit 1; }; echo \"$out\" | tail -3; ! echo \"$out\" | grep -E ' - (ERROR|WARNING) - '" ${KESH_REUSE}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(reuse_lint PROPERTIES TIMEOUT 300)
endif()

# The command-line conventions of the three programs and the launcher's per-user folder.
add_test(NAME command_line COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/test_command_line.sh)
set_tests_properties(command_line PROPERTIES
    ENVIRONMENT "KESH_BIN=$<TARGET_FILE:kesh>;KESH_CHECK=$<TARGET_FILE:kesh_check>;KESH_HISTORY=${CMAKE_SOURCE_DIR}/tools/kesh_history.py;KESH_LAUNCHER=${CMAKE_BINARY_DIR}/kesh-launcher;KESH_VERSION=${PROJECT_VERSION};KESH_DATADIR=${CMAKE_INSTALL_DATADIR};KESH_LIBEXECDIR=${CMAKE_INSTALL_LIBEXECDIR};KESH_SOURCE_DIR=${CMAKE_SOURCE_DIR};${KESH_SAN_ENV}"
    TIMEOUT 120)

# The browser game (`make web` builds the site) against this program, in headless Chromium: each
# language step by step, savegames from one in the other, a full storage. Not under the sanitizers:
# the browser's build is its own; a build of the program against another SDL turns them off, as the
# pictures are the browser's and this SDL's.
option(KESH_WEB_TESTS "Test the browser game (make web) against this build's program" ON)
if(NOT KESH_SANITIZE AND KESH_WEB_TESTS)
    set(KESH_WEB_SITE ${CMAKE_SOURCE_DIR}/build-web/site CACHE PATH "The browser game's site (make web)")
    foreach(part cs en de exchange storage)
        add_test(NAME web_${part} COMMAND ${KESH_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/test_browser.py ${part})
        set_tests_properties(web_${part} PROPERTIES
            ENVIRONMENT "KESH_WEB_SITE=${KESH_WEB_SITE};KESH_BIN=$<TARGET_FILE:kesh>;KESH_TREE=${KESH_TREE};KESH_CHECK=$<TARGET_FILE:kesh_check>;KESH_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
            TIMEOUT 600)
    endforeach()
endif()

# Every entry has a time limit of its own, so that a hang ends the run in minutes, not at ctest's default.
# (The GoogleTest suites' entries are made by ctest itself, each with the limit given to
# kesh_add_gtest_suites, which asks for one.)
get_property(KESH_ALL_TESTS DIRECTORY PROPERTY TESTS)
foreach(t ${KESH_ALL_TESTS})
    get_test_property(${t} TIMEOUT limit)
    if(NOT limit)
        message(FATAL_ERROR "The test ${t} has no TIMEOUT")
    endif()
endforeach()
