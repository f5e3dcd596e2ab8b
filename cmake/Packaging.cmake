# Where the program installs (in the layout of the Filesystem Hierarchy
# Standard) and how the Debian package is made.
include(GNUInstallDirs)

# The id of the desktop entry, the icon and the AppStream component.
set(FOURFOLD_APP_ID io.github.fourfold.Fourfold)
# The window program looks for its help file beside itself, so both live in a
# private folder; bin/fourfold is a link to the program.
set(FOURFOLD_PROGRAM_DIR lib/fourfold)
# The release of PROJECT_VERSION, for the manual pages, the AppStream release
# and the Debian changelog.
set(FOURFOLD_RELEASE_DATE 2026-12-20)
set(FOURFOLD_RELEASE_TIME "Sun, 20 Dec 2026 00:00:00 +0000")
set(FOURFOLD_MAINTAINER "The fourfold developers <fourfold@example.org>")
set(FOURFOLD_SCREENSHOT_URL
    "https://raw.githubusercontent.com/fourfold/fourfold/main/docs/window.png"
    CACHE STRING "Where the AppStream metadata finds the picture of the Japanese window")
set(FOURFOLD_SCREENSHOT_EN_URL
    "https://raw.githubusercontent.com/fourfold/fourfold/main/docs/window-en.png"
    CACHE STRING "Where the AppStream metadata finds the picture of the English window")

# Installed directories get the usual modes whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(FOURFOLD_RSVG_CONVERT rsvg-convert REQUIRED)

# fourfold_render_icon(<png list variable> <svg>)
#
# Renders the icon at the sizes of the icon theme into icons/NxN/apps/ of the
# current build folder and installs each rendering into the hicolor theme.
function(fourfold_render_icon pngs svg)
    set(rendered)
    foreach(size 16 22 24 32 48 64 128 256)
        set(folder ${size}x${size}/apps)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${folder}/${FOURFOLD_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${folder}
            COMMAND ${FOURFOLD_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
            DEPENDS ${svg}
            COMMENT "Rendering the icon at ${size} pixels")
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder})
        list(APPEND rendered ${png})
    endforeach()
    set(${pngs} ${rendered} PARENT_SCOPE)
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fourfold)
set(CPACK_PACKAGE_VENDOR "The fourfold developers")
set(CPACK_PACKAGE_CONTACT "${FOURFOLD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "test of independence of 2x2 contingency tables")
set(CPACK_PACKAGE_DESCRIPTION
    "fourfold tests the independence of a 2x2 contingency table in a window that\n"
    "speaks Japanese or English, as the locale or --lang chooses: from the four\n"
    "cell counts it shows the totals, the expected frequencies and the Yates\n"
    "condition, the chi-square statistic with and without Yates' correction,\n"
    "Fisher's exact probability, two-sided and one-sided, and effect sizes with\n"
    "their confidence intervals. The command fourfold-report gives the same\n"
    "analysis to scripts.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (its dialogs and buttons) in Japanese come from
# qt6-translations-l10n.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic, qt6-translations-l10n")
include(CPack)
