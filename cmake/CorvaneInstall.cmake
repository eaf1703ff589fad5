# Installing and packaging: the two programs, the sample world, the menu
# entry with its icon, the AppStream description, and a Debian package
# (cpack -G DEB).
include(GNUInstallDirs)

set(CORVANE_APP_ID "org.corvane.Corvane" CACHE STRING
    "Reverse-DNS id of the desktop entry, icon and AppStream component")
set(CORVANE_HOMEPAGE_URL "https://example.org/corvane/" CACHE STRING "Homepage named in the AppStream file")
set(CORVANE_SCREENSHOT_URL "https://example.org/corvane/screenshots/corvane-plan.png" CACHE STRING
    "Where software centres fetch the screenshot docs/corvane-plan.png from")
set(CORVANE_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the program")

# Relative to the executable: bin/ -> share/corvane/sample. The program
# finds its sample world there, installed or in the build tree.
set(CORVANE_SAMPLE_RELATIVE "${CMAKE_INSTALL_DATADIR}/corvane/sample")

install(TARGETS corvane-plan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The runway cache Corvane.dat is made per working folder at run time and
# never shipped.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/sample/ DESTINATION ${CORVANE_SAMPLE_RELATIVE}
        PATTERN "Corvane.dat" EXCLUDE
        PATTERN ".gitignore" EXCLUDE)

if(CORVANE_BUILD_GUI)
    install(TARGETS Corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    set(CORVANE_DESKTOP_FILE ${PROJECT_BINARY_DIR}/share/applications/${CORVANE_APP_ID}.desktop)
    set(CORVANE_METAINFO_FILE ${PROJECT_BINARY_DIR}/share/metainfo/${CORVANE_APP_ID}.metainfo.xml)
    configure_file(${PROJECT_SOURCE_DIR}/resources/linux/Corvane.desktop.in ${CORVANE_DESKTOP_FILE} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/resources/linux/Corvane.metainfo.xml.in ${CORVANE_METAINFO_FILE} @ONLY)
    install(FILES ${CORVANE_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CORVANE_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    set(CORVANE_ICON_SIZES 16 22 24 32 48 64 128 256)
    set(icon_dir ${PROJECT_BINARY_DIR}/share/icons/hicolor)
    set(icon_files)
    foreach(size IN LISTS CORVANE_ICON_SIZES)
        list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/${CORVANE_APP_ID}.png)
    endforeach()
    add_custom_command(OUTPUT ${icon_files}
        COMMAND corvane-icons ${icon_dir} ${CORVANE_APP_ID} ${CORVANE_ICON_SIZES}
        DEPENDS corvane-icons
        COMMENT "Drawing the program icon for the hicolor theme")
    add_custom_target(corvane_icons ALL DEPENDS ${icon_files})
    install(DIRECTORY ${icon_dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

    # The build tree mirrors the installed layout for the sample world, so
    # that build/app/Corvane started from the menu of a developer's desktop
    # finds it as the installed one does.
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/share/corvane)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data/sample ${PROJECT_BINARY_DIR}/share/corvane/sample SYMBOLIC)
endif()

# Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "corvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Corvane developers <corvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Flight planner for flight-simulator pilots")
set(CPACK_PACKAGE_DESCRIPTION "Reads a navigation database in the PMDG navigation-data layout, draws
it on an OpenGL map, and saves flight plans as PMDG FMC route files (RTE)
or FSX/FS9 flight plans (PLN). Comes with a small sample world and the
headless plan tool corvane-plan.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
# Libraries the binaries link come from dpkg-shlibdeps; what they load at
# run time is named here: the Korean font the default texts need and Qt's
# own translations of its dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation")
include(CPack)
