# SPDX-License-Identifier: GPL-3.0-or-later
# Stages the complete data tree the program runs in: ${KESH_TREE}.
set(KESH_TREE ${CMAKE_BINARY_DIR}/tree)
set(KESH_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's python3 (with python3-pil) for the picture generator")

set(tree_outputs)

# Pictures and the window icon, drawn by the game's own generator (-B: no bytecode left in the source).
file(GLOB KESH_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/*.py)
if(EXISTS ${CMAKE_SOURCE_DIR}/art/generate.py)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/art.stamp
        COMMAND ${KESH_PYTHON} -B ${CMAKE_SOURCE_DIR}/art/generate.py ${KESH_TREE}
        COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/art.stamp
        DEPENDS ${KESH_ART_SOURCES}
        COMMENT "Drawing the pictures"
        VERBATIM)
    list(APPEND tree_outputs ${CMAKE_BINARY_DIR}/art.stamp)
endif()

# Fonts from Debian's packages, each with its licence. Both faces are scaled so that their line skip
# at each point size is at most that size with every accent inside the ascent (art/shape_font.py says
# why); their licences allow that under names of their own.
set(KESH_FONT_UOT /usr/share/fonts/truetype/klaudia-berenika/Klaudia.ttf)
set(KESH_FONT_BOOK /usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrebonum-regular.otf)
add_custom_command(
    OUTPUT ${KESH_TREE}/fonts/UOT.ttf ${KESH_TREE}/fonts/bookos.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESH_TREE}/fonts
    COMMAND ${KESH_PYTHON} -B ${CMAKE_SOURCE_DIR}/art/shape_font.py ${KESH_FONT_UOT} ${KESH_TREE}/fonts/UOT.ttf 0.7 0.8 "Kesh Uncial" --redraw-for-reading
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/fonts/UOT.LICENSE.txt ${KESH_TREE}/fonts/UOT.LICENSE.txt
    COMMAND ${KESH_PYTHON} -B ${CMAKE_SOURCE_DIR}/art/shape_font.py ${KESH_FONT_BOOK} ${KESH_TREE}/fonts/bookos.ttf 0.82 0.82 "Kesh Book" --narrow-zero=0.8
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/fonts/bookos.LICENSE.txt ${KESH_TREE}/fonts/bookos.LICENSE.txt
    DEPENDS ${KESH_FONT_UOT} ${KESH_FONT_BOOK} ${CMAKE_SOURCE_DIR}/art/shape_font.py
            ${CMAKE_SOURCE_DIR}/dist/fonts/UOT.LICENSE.txt ${CMAKE_SOURCE_DIR}/dist/fonts/bookos.LICENSE.txt
    COMMENT "Shaping the fonts"
    VERBATIM)
list(APPEND tree_outputs ${KESH_TREE}/fonts/UOT.ttf)

# Rules files, written with the game's own check numbers from the readable tables in data/.
if(TARGET kesh_make_rules AND EXISTS ${CMAKE_SOURCE_DIR}/data/buildings.txt)
    add_custom_command(
        OUTPUT ${KESH_TREE}/constdata/buildings.const ${KESH_TREE}/constdata/units.const
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KESH_TREE}/constdata
        COMMAND kesh_make_rules ${CMAKE_SOURCE_DIR}/data/buildings.txt ${KESH_TREE}/constdata/buildings.const
        COMMAND kesh_make_rules ${CMAKE_SOURCE_DIR}/data/units.txt ${KESH_TREE}/constdata/units.const
        DEPENDS kesh_make_rules ${CMAKE_SOURCE_DIR}/data/buildings.txt ${CMAKE_SOURCE_DIR}/data/units.txt
        COMMENT "Writing the rules files"
        VERBATIM)
    list(APPEND tree_outputs ${KESH_TREE}/constdata/buildings.const)
endif()

# Clauses: kept in UTF-8 in data/, stored in Windows-1250.
if(EXISTS ${CMAKE_SOURCE_DIR}/data/actions.clauses)
    add_custom_command(
        OUTPUT ${KESH_TREE}/clauses/actions.clauses
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KESH_TREE}/clauses
        COMMAND iconv -f UTF-8 -t CP1250 -o ${KESH_TREE}/clauses/actions.clauses ${CMAKE_SOURCE_DIR}/data/actions.clauses
        DEPENDS ${CMAKE_SOURCE_DIR}/data/actions.clauses
        COMMENT "Converting the clauses"
        VERBATIM)
    list(APPEND tree_outputs ${KESH_TREE}/clauses/actions.clauses)
endif()

add_custom_target(tree ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESH_TREE}/games ${KESH_TREE}/gamedata ${KESH_TREE}/temp
    DEPENDS ${tree_outputs})
add_dependencies(tree kesh)
