# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration: the menu entry, the AppStream description and the hicolor icons drawn by the
# game's picture generator.
# The AppStream id, in lower case as AppStream asks; the menu entry is installed under the same name.
set(KESH_DESKTOP_ID cz.kesh.kesh)

add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/icons.stamp
    COMMAND ${KESH_PYTHON} -B ${CMAKE_SOURCE_DIR}/art/app_icon.py ${CMAKE_BINARY_DIR}/desktop-icons
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/icons.stamp
    DEPENDS ${KESH_ART_SOURCES}
    COMMENT "Drawing the desktop icons"
    VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${CMAKE_BINARY_DIR}/icons.stamp)
configure_file(${CMAKE_SOURCE_DIR}/dist/kesh.metainfo.xml ${CMAKE_BINARY_DIR}/${KESH_DESKTOP_ID}.metainfo.xml @ONLY)

# AppStream finds the menu entry by the component id, so the entry is installed under that name.
install(FILES ${CMAKE_SOURCE_DIR}/dist/kesh.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
        RENAME ${KESH_DESKTOP_ID}.desktop)
install(FILES ${CMAKE_BINARY_DIR}/${KESH_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/desktop-icons/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
