# SPDX-License-Identifier: GPL-3.0-or-later
# Translations: the template po/kesh.pot (`cmake --build build --target pot` writes it anew from the
# sources and the clauses), and each po/LANG.po compiled into the tree's locale/LANG/LC_MESSAGES/kesh.mo,
# which the game finds in its working directory, and installed under the system's locale folders.
find_program(KESH_MSGFMT msgfmt REQUIRED)
find_program(KESH_XGETTEXT xgettext REQUIRED)
find_program(KESH_MSGCAT msgcat REQUIRED)

file(GLOB KESH_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(KESH_MO_FILES)
foreach(po ${KESH_PO_FILES})
    get_filename_component(lang ${po} NAME_WE)
    set(mo ${KESH_TREE}/locale/${lang}/LC_MESSAGES/kesh.mo)
    add_custom_command(
        OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KESH_TREE}/locale/${lang}/LC_MESSAGES
        COMMAND ${KESH_MSGFMT} --check -o ${mo} ${po}
        DEPENDS ${po}
        COMMENT "Compiling the ${lang} catalogue"
        VERBATIM)
    list(APPEND KESH_MO_FILES ${mo})
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(catalogues DEPENDS ${KESH_MO_FILES})

# What xgettext reads: every text the screens and the rules show goes through TR, TX or TRN.
set(KESH_XGETTEXT_ARGS --from-code=UTF-8 --language=C++ --keyword= --keyword=TR --keyword=TX
    --keyword=TRN:2,3 --keyword=TE --add-comments=TRANSLATORS: --package-name=kesh --msgid-bugs-address=kesh --sort-by-file)
file(GLOB_RECURSE KESH_TEXT_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/*.cpp
     ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT KESH_TEXT_SOURCES)
set(KESH_POT_WORK ${CMAKE_BINARY_DIR}/pot)
add_custom_target(pot_work
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESH_POT_WORK}
    COMMAND ${KESH_XGETTEXT} ${KESH_XGETTEXT_ARGS} -o ${KESH_POT_WORK}/sources.pot ${KESH_TEXT_SOURCES}
    COMMAND ${KESH_PYTHON} ${CMAKE_SOURCE_DIR}/po/clauses_pot.py ${CMAKE_SOURCE_DIR}/data/actions.clauses
            ${KESH_POT_WORK}/clauses.pot
    COMMAND ${KESH_MSGCAT} --use-first -o ${KESH_POT_WORK}/kesh.pot ${KESH_POT_WORK}/clauses.pot
            ${KESH_POT_WORK}/sources.pot
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    VERBATIM)
add_custom_target(pot
    COMMAND ${CMAKE_COMMAND} -E copy ${KESH_POT_WORK}/kesh.pot ${CMAKE_SOURCE_DIR}/po/kesh.pot
    DEPENDS pot_work
    VERBATIM)
add_dependencies(tree catalogues)

if(KESH_TESTS)
    # The screen tests' own catalogue, with letters beyond the Czech ones.
    set(KESH_TEST_LOCALE ${CMAKE_BINARY_DIR}/test-locale)
    add_custom_command(
        OUTPUT ${KESH_TEST_LOCALE}/sk/LC_MESSAGES/kesh.mo
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KESH_TEST_LOCALE}/sk/LC_MESSAGES
        COMMAND ${KESH_MSGFMT} --check -o ${KESH_TEST_LOCALE}/sk/LC_MESSAGES/kesh.mo
                ${CMAKE_SOURCE_DIR}/tests/screens/l10n/sk.po
        DEPENDS ${CMAKE_SOURCE_DIR}/tests/screens/l10n/sk.po
        VERBATIM)
    # And a pseudo-translation of the template, every text marked, for the check that nothing drawn
    # bypasses the catalogue.
    add_custom_command(
        OUTPUT ${KESH_TEST_LOCALE}/xx/LC_MESSAGES/kesh.mo
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KESH_TEST_LOCALE}/xx/LC_MESSAGES
        COMMAND ${KESH_PYTHON} ${CMAKE_SOURCE_DIR}/tests/screens/l10n/pseudo_po.py ${CMAKE_SOURCE_DIR}/po/kesh.pot
                ${KESH_TEST_LOCALE}/xx.po
        COMMAND ${KESH_MSGFMT} --check -o ${KESH_TEST_LOCALE}/xx/LC_MESSAGES/kesh.mo ${KESH_TEST_LOCALE}/xx.po
        DEPENDS ${CMAKE_SOURCE_DIR}/po/kesh.pot ${CMAKE_SOURCE_DIR}/tests/screens/l10n/pseudo_po.py
        VERBATIM)
    add_custom_target(test_catalogues DEPENDS ${KESH_TEST_LOCALE}/sk/LC_MESSAGES/kesh.mo
                                              ${KESH_TEST_LOCALE}/xx/LC_MESSAGES/kesh.mo)
    # Every catalogue is well formed, with the same placeholders as its sources.
    foreach(po ${KESH_PO_FILES})
        get_filename_component(lang ${po} NAME_WE)
        add_test(NAME catalogue_${lang} COMMAND ${KESH_MSGFMT} --check --statistics -o /dev/null ${po})
        set_tests_properties(catalogue_${lang} PROPERTIES TIMEOUT 60)
    endforeach()
    # The template holds every text of the sources and the clauses as they stand now, and the English and
    # German catalogues translate every one of them.
    find_program(KESH_MSGCMP msgcmp REQUIRED)
    add_test(NAME catalogue_template_current
        COMMAND sh -c "${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target pot_work >/dev/null && ${KESH_MSGCMP} --use-untranslated ${CMAKE_SOURCE_DIR}/po/kesh.pot ${KESH_POT_WORK}/kesh.pot && ${KESH_MSGCMP} --use-untranslated ${KESH_POT_WORK}/kesh.pot ${CMAKE_SOURCE_DIR}/po/kesh.pot")
    foreach(lang en de)
        add_test(NAME catalogue_${lang}_complete
                 COMMAND ${KESH_MSGCMP} ${CMAKE_SOURCE_DIR}/po/${lang}.po ${CMAKE_SOURCE_DIR}/po/kesh.pot)
    endforeach()
    # Every text is a whole sentence (or a whole label), never a piece that a screen glues to others: none
    # begins or ends with a blank or is punctuation alone, in the template or a translation.
    add_test(NAME catalogue_whole_sentences
        COMMAND ${KESH_PYTHON} ${CMAKE_SOURCE_DIR}/tests/screens/l10n/whole_sentences.py
                ${CMAKE_SOURCE_DIR}/po/kesh.pot ${KESH_PO_FILES})
    set_tests_properties(catalogue_template_current catalogue_en_complete catalogue_de_complete catalogue_whole_sentences
        PROPERTIES TIMEOUT 120)
endif()
