# SPDX-License-Identifier: GPL-3.0-or-later
# Read by ctest (see gtest_suites.cmake): lists the program's suites and adds their entries.
execute_process(COMMAND "${KESH_SUITES_CMAKE}" -E env ${KESH_SUITES_ENVIRONMENT} "${KESH_SUITES_PROGRAM}"
                        --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE complaint RESULT_VARIABLE status TIMEOUT 120)
# An entry that fails with what went wrong, where the suites would stand.
function(kesh_suites_fail why)
    add_test("${KESH_SUITES_NAME}.listing" sh -c "printf '%s\\n' \"$1\"; exit 1" sh "${why}")
    set_tests_properties("${KESH_SUITES_NAME}.listing" PROPERTIES TIMEOUT 60)
endfunction()
if(NOT status EQUAL 0)
    kesh_suites_fail("${KESH_SUITES_PROGRAM} --gtest_list_tests: ${status} ${complaint}")
    return()
endif()

# Suites stand alone on their line ("Suite."), tests under them indented ("  Test"); a parameterised
# one carries its parameter as a comment ("  # GetParam() = ..."), which may hold any character.
string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(name "")
set(each FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        set(wanted TRUE)
        if(KESH_SUITES_MATCH AND NOT suite MATCHES "${KESH_SUITES_MATCH}")
            set(wanted FALSE)
        endif()
        if(KESH_SUITES_EXCLUDE AND suite MATCHES "${KESH_SUITES_EXCLUDE}")
            set(wanted FALSE)
        endif()
        set(each FALSE)
        if(wanted AND KESH_SUITES_EACH AND suite MATCHES "${KESH_SUITES_EACH}")
            set(each TRUE)
        elseif(wanted)
            set(name "${KESH_SUITES_NAME}.${suite}")
            add_test("${name}" "${KESH_SUITES_PROGRAM}" "--gtest_filter=${suite}.*")
            set_tests_properties("${name}" PROPERTIES TIMEOUT "${KESH_SUITES_TIMEOUT}"
                                 ENVIRONMENT "${KESH_SUITES_ENVIRONMENT}")
        endif()
    elseif(each AND line MATCHES "^  ([^ ]+)$")
        set(name "${KESH_SUITES_NAME}.${CMAKE_MATCH_1}")
        add_test("${name}" "${KESH_SUITES_PROGRAM}" "--gtest_filter=${suite}.${CMAKE_MATCH_1}")
        set_tests_properties("${name}" PROPERTIES TIMEOUT "${KESH_SUITES_TIMEOUT}"
                             ENVIRONMENT "${KESH_SUITES_ENVIRONMENT}")
    endif()
endforeach()
if(NOT name)
    kesh_suites_fail("${KESH_SUITES_PROGRAM} lists no suite for ${KESH_SUITES_NAME}")
endif()
