# SPDX-License-Identifier: GPL-3.0-or-later
# `make install`: the program, the read-only data tree and a launcher that gives each user a writable folder.
include(GNUInstallDirs)
install(TARGETS kesh RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kesh)
install(DIRECTORY ${KESH_TREE}/constdata ${KESH_TREE}/clauses ${KESH_TREE}/graphics ${KESH_TREE}/icons
        ${KESH_TREE}/fonts DESTINATION ${CMAKE_INSTALL_DATADIR}/kesh)
configure_file(${CMAKE_SOURCE_DIR}/dist/kesh.sh ${CMAKE_BINARY_DIR}/kesh-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/kesh-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kesh)
# The file checker beside the launcher.
install(PROGRAMS $<TARGET_FILE:kesh_check> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kesh-check)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/kesh_history.py DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kesh-history)
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/kesh.6)
    install(FILES ${CMAKE_SOURCE_DIR}/docs/kesh.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/docs/kesh-check.6 ${CMAKE_SOURCE_DIR}/docs/kesh-history.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/docs/cs/kesh.6 ${CMAKE_SOURCE_DIR}/docs/cs/kesh-check.6 ${CMAKE_SOURCE_DIR}/docs/cs/kesh-history.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
