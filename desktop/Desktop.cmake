# What a Linux desktop expects of an installed game: the program, its
# content, a menu entry, a description for software centres, icons and a manual page.

set(HOPE_HOMEPAGE "https://www.youtube.com/@hopecolonygame" CACHE STRING
    "The game's home page, for software centres")
set(HOPE_SCREENSHOTS_URL "https://hopecolonygame.github.io/hope-colony/screenshots" CACHE STRING
    "Where the screenshots of desktop/screenshots/ are published")

set(HOPE_DESKTOP_DIR "${CMAKE_BINARY_DIR}/desktop")
configure_file(desktop/hope-colony.desktop.in "${HOPE_DESKTOP_DIR}/${HOPE_APP_ID}.desktop" @ONLY)
configure_file(desktop/hope-colony.metainfo.xml.in
               "${HOPE_DESKTOP_DIR}/${HOPE_APP_ID}.metainfo.xml" @ONLY)

find_program(HOPE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(HOPE_HELP2MAN help2man REQUIRED)

set(HOPE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(HOPE_ICON_PNGS)
foreach(size IN LISTS HOPE_ICON_SIZES)
    set(png "${HOPE_DESKTOP_DIR}/icons/${size}x${size}/${HOPE_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${HOPE_DESKTOP_DIR}/icons/${size}x${size}"
        COMMAND ${HOPE_RSVG_CONVERT} -w ${size} -h ${size} -o "${png}" "${HOPE_ICON_SOURCE}"
        DEPENDS "${HOPE_ICON_SOURCE}" VERBATIM)
    list(APPEND HOPE_ICON_PNGS "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# The manual is the game's own --help, so the two never tell different stories.
set(HOPE_MAN_PAGE "${HOPE_DESKTOP_DIR}/hope-colony.6")
add_custom_command(OUTPUT "${HOPE_MAN_PAGE}"
    COMMAND ${HOPE_HELP2MAN} --no-info --section=6 --source "Hope Colony"
            "--name=govern a small settlement on a frozen coast" --output "${HOPE_MAN_PAGE}"
            $<TARGET_FILE:hope-colony>
    DEPENDS hope-colony VERBATIM)
add_custom_target(hope-desktop-files ALL DEPENDS ${HOPE_ICON_PNGS} "${HOPE_MAN_PAGE}")

install(TARGETS hope-colony RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY content/ DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/hope-colony/content")
install(FILES "${HOPE_DESKTOP_DIR}/${HOPE_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
install(FILES "${HOPE_DESKTOP_DIR}/${HOPE_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
install(FILES "${HOPE_ICON_SOURCE}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps"
        RENAME "${HOPE_APP_ID}.svg")
install(FILES "${HOPE_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
