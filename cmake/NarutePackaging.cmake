# The Debian package (scripts/package): what the install rules put under
# the prefix, with the manual pages, the AppStream metadata, the copyright
# and the changelog a Debian package carries. Dependencies come from the
# libraries the programs link (dpkg-shlibdeps), plus the Qt plug-ins they
# load at run time.

set(NARUTE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(NARUTE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/narute)

set(manual ${PROJECT_BINARY_DIR}/man/narute-cli.1.gz)
add_custom_command(
    OUTPUT ${manual}
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:narute-cli> -DOUT=${manual} -DVERSION=${PROJECT_VERSION}
            -P ${NARUTE_PACKAGING_DIR}/manpage.cmake
    DEPENDS narute-cli ${NARUTE_PACKAGING_DIR}/manpage.cmake
    COMMENT "Writing the manual page of narute-cli")
set(changelog ${PROJECT_BINARY_DIR}/man/changelog.gz)
add_custom_command(
    OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E copy ${NARUTE_PACKAGING_DIR}/changelog ${PROJECT_BINARY_DIR}/man/changelog
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/changelog
    DEPENDS ${NARUTE_PACKAGING_DIR}/changelog)
add_custom_target(narute_package_files ALL DEPENDS ${manual} ${changelog})

install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
install(FILES ${NARUTE_PACKAGING_DIR}/copyright ${changelog} DESTINATION ${NARUTE_DOC_DIR} COMPONENT data)
install(FILES ${NARUTE_PACKAGING_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME narute COMPONENT data)
if(TARGET narute)
    set(guiManual ${PROJECT_BINARY_DIR}/man/narute.1.gz)
    add_custom_command(
        OUTPUT ${guiManual}
        COMMAND ${CMAKE_COMMAND} -E copy ${NARUTE_PACKAGING_DIR}/narute.1 ${PROJECT_BINARY_DIR}/man/narute.1
        COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/narute.1
        DEPENDS ${NARUTE_PACKAGING_DIR}/narute.1)
    add_custom_target(narute_gui_manual ALL DEPENDS ${guiManual})
    install(FILES ${guiManual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT gui)
    install(FILES ${NARUTE_PACKAGING_DIR}/jp.kestrow.narute.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
            COMPONENT gui)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME narute)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR kestrow)
set(CPACK_PACKAGE_CONTACT "kestrow <packages@kestrow.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "customer list builder for the Directory service")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Narute builds customer lists for sales teams from the online yellow pages of
the Directory service (iタウンページ): an industry, a keyword or a company name,
a prefecture and its municipalities, the columns and a duplicate rule; the
program queries the service politely paced and saves a code page 932 CSV
file, a UTF-8 CSV file or an Excel workbook.

The package holds the window (narute), its command-line twin (narute-cli)
and the master files of prefectures, municipalities and industries.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kestrow.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plug-ins, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# The PostgreSQL driver is a plug-in too, needed only for a team's shared store.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
include(CPack)
