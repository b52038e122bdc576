# Installation layout and the Debian package.
include(GNUInstallDirs)
set(EXTREMUM_APP_ID io.github.extremum_search.Extremum)

install(TARGETS extremum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS window_module LIBRARY DESTINATION ${EXTREMUM_MODULE_DIR})
# The program's catalogues are built into it (translations/CMakeLists.txt).

# The icon, rendered from the program's own picture at build time.
set(ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
add_custom_command(
    OUTPUT ${ICON_DIR}/icon-32.png ${ICON_DIR}/icon-256.png ${ICON_DIR}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}
    COMMAND make_icons ${ICON_DIR}
    DEPENDS make_icons
    COMMENT "Rendering the program's icon")
add_custom_target(icons ALL DEPENDS ${ICON_DIR}/icon-32.png)
install(FILES ${ICON_DIR}/icon-32.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${EXTREMUM_APP_ID}.png)
install(FILES ${ICON_DIR}/icon-256.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${EXTREMUM_APP_ID}.png)
install(FILES ${ICON_DIR}/icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${EXTREMUM_APP_ID}.svg)

install(FILES data/${EXTREMUM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${EXTREMUM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the bash completion, written at build time from the
# options the program declares (the README lists none of its own).
# The page carries the date of the changelog's latest entry, so that every
# build writes the same bytes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/changelog)
file(STRINGS data/changelog CHANGELOG_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
if(NOT CHANGELOG_TRAILER MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "data/changelog: no date in the latest entry's trailer line")
endif()
set(MANUAL_YEAR ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} MANUAL_MONTH)
math(EXPR MANUAL_MONTH "${MANUAL_MONTH} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${MANUAL_MONTH}" month_digits)
if(month_digits EQUAL 1)
    set(MANUAL_MONTH 0${MANUAL_MONTH})
endif()
set(MANUAL_DAY ${CMAKE_MATCH_1})
string(LENGTH "${MANUAL_DAY}" day_digits)
if(day_digits EQUAL 1)
    set(MANUAL_DAY 0${MANUAL_DAY})
endif()
set(MANUAL_PAGE ${CMAKE_CURRENT_BINARY_DIR}/extremum.1)
set(BASH_COMPLETION ${CMAKE_CURRENT_BINARY_DIR}/extremum.bash-completion)
add_custom_command(
    OUTPUT ${MANUAL_PAGE} ${BASH_COMPLETION}
    COMMAND make_cli_docs ${MANUAL_YEAR}-${MANUAL_MONTH}-${MANUAL_DAY} ${MANUAL_PAGE} ${BASH_COMPLETION}
    DEPENDS make_cli_docs
    COMMENT "Writing the manual page and the bash completion")
add_custom_command(
    OUTPUT ${MANUAL_PAGE}.gz
    COMMAND gzip -9n -c ${MANUAL_PAGE} > ${MANUAL_PAGE}.gz
    DEPENDS ${MANUAL_PAGE})
add_custom_target(cli_docs ALL DEPENDS ${MANUAL_PAGE}.gz ${BASH_COMPLETION})
install(FILES ${MANUAL_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${BASH_COMPLETION}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME extremum)

# Debian wants a copyright file and a compressed changelog in the package's doc directory.
set(DEB_DOC ${CMAKE_INSTALL_DATADIR}/doc/extremum)
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/data/changelog > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DEPENDS data/changelog)
add_custom_target(changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES data/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${DEB_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME extremum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Extremum search developers <extremum@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program: optimum search on a simulated plant")
set(CPACK_PACKAGE_DESCRIPTION "A teaching program for control engineering: a start button drives
a simulated plant, writes its samples into a table and three charts, fits a
parabola by least squares through the normal equations and estimates the
optimum.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian (qtbase_ru.qm) for the dialogs and standard buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
