# SPDX-License-Identifier: GPL-3.0-or-later
# One ctest entry per GoogleTest suite of a test program, NAME.Suite, so that ctest spreads the suites
# over the processors and each suite runs alone in a process of its own. The suites are asked of the
# built program (--gtest_list_tests) whenever ctest reads the tests, so a new suite, or a new parameter
# of a parameterised one, is an entry at once and none is left out.
#   kesh_add_gtest_suites(NAME unit TARGET unit_tests TIMEOUT 300 ENVIRONMENT A=1 B=2
#                         [MATCH regex] [EXCLUDE regex] [EACH regex])
# Only suites whose name matches MATCH and not EXCLUDE; a suite that matches EACH gets one entry per
# test instead, NAME.Test.
function(kesh_add_gtest_suites)
    cmake_parse_arguments(ARG "" "NAME;TARGET;MATCH;EXCLUDE;EACH;TIMEOUT" "ENVIRONMENT" ${ARGN})
    if(NOT ARG_TIMEOUT)
        message(FATAL_ERROR "kesh_add_gtest_suites(${ARG_NAME}): every entry needs a TIMEOUT")
    endif()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_suites.cmake)
    file(GENERATE OUTPUT ${script} CONTENT "\
set(KESH_SUITES_NAME [==[${ARG_NAME}]==])
set(KESH_SUITES_PROGRAM [==[$<TARGET_FILE:${ARG_TARGET}>]==])
set(KESH_SUITES_MATCH [==[${ARG_MATCH}]==])
set(KESH_SUITES_EXCLUDE [==[${ARG_EXCLUDE}]==])
set(KESH_SUITES_EACH [==[${ARG_EACH}]==])
set(KESH_SUITES_TIMEOUT [==[${ARG_TIMEOUT}]==])
set(KESH_SUITES_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
set(KESH_SUITES_CMAKE [==[${CMAKE_COMMAND}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/gtest_suites_ctest.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
