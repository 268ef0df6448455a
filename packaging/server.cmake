# The class server's Debian package, velorin-server, from the same CPack run as velorin: the
# executable, the teacher's pages, a systemd unit and its options file. Included by the top-level
# CMakeLists.txt when the velorin-server target exists.
install(TARGETS velorin-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/src/server/teacher/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velorin-server/teacher COMPONENT server)
# The pupils' page, served at / by default, when the browser build has been made
# (scripts/package makes it first).
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/build-web/site/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velorin/site COMPONENT server OPTIONAL)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/server/velorin-server.service
        DESTINATION /lib/systemd/system COMPONENT server)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/server/velorin-server.default
        DESTINATION /etc/default RENAME velorin-server COMPONENT server)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright
              ${CMAKE_CURRENT_SOURCE_DIR}/packaging/server/README.server
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velorin-server COMPONENT server)
if(VELORIN_GZIP)
  set(velorin_server_changelog ${CMAKE_CURRENT_BINARY_DIR}/server-changelog/changelog.gz)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/server-changelog)
  execute_process(COMMAND ${VELORIN_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/server/changelog
                  OUTPUT_FILE ${velorin_server_changelog})
  install(FILES ${velorin_server_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velorin-server
          COMPONENT server)
endif()

# The desktop program keeps the package name velorin; the server is its own package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified server)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME velorin)
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME velorin-server)
# Each package's description: its first line is the synopsis (with one shared summary CPack
# would put the desktop program's synopsis on both).
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "class server for Velorin: teachers see their pupils' drill results\nA school or a city runs velorin-server. Pupils' devices send the drill\nanswers they mark; teachers sign in to web pages that show a class table\nof attempts and rates, the class's common mistakes and each exercise as it\nwas set, with CSV and xAPI downloads. The data is kept in an embedded\nSQLite file or in PostgreSQL. Pupils are known by class and number only.")
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION education)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "init-system-helpers (>= 1.54)")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/server/conffiles
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/server/postinst
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/server/prerm
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/server/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
