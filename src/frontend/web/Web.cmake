# The web version, built with emscripten against the libraries that scripts/web-libs builds
# (HOPE_WEB_LIBS). Included by the top-level CMakeLists.txt instead of the desktop part.

set(HOPE_WEB_LIBS "" CACHE PATH "Where scripts/web-libs installed the web libraries")
if(NOT EXISTS "${HOPE_WEB_LIBS}/.complete")
    message(FATAL_ERROR "HOPE_WEB_LIBS must name the folder that scripts/web-libs prints")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${HOPE_WEB_LIBS}")
list(APPEND CMAKE_PREFIX_PATH "${HOPE_WEB_LIBS}")

# libc++ 13 keeps coroutines in std::experimental, which clang 14 still accepts but warns
# about; CompatCoroutine.h is where that choice lives.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM blocks name their arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension)
# The content loaders catch what yaml-cpp throws.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Ours, not the one in emscripten's own folders, which would fetch a port of SDL.
set(SDL2_DIR "${HOPE_WEB_LIBS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads PNG with its own stb_image here, but its package file asks for libpng
# all the same: an empty stand-in answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(yaml-cpp CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)

add_library(hope_web_sqlite STATIC IMPORTED)
set_target_properties(hope_web_sqlite PROPERTIES
    IMPORTED_LOCATION "${HOPE_WEB_LIBS}/lib/libsqlite3.a"
    INTERFACE_INCLUDE_DIRECTORIES "${HOPE_WEB_LIBS}/include")

# Built for size: the page is downloaded on a phone, and the game spends its frames in SDL
# and the libraries, which keep their own optimisation.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
file(GLOB_RECURSE HOPE_SOURCES CONFIGURE_DEPENDS ${HOPE_GAME_SOURCE_GLOBS})
add_library(hope STATIC ${HOPE_SOURCES})
target_include_directories(hope PUBLIC src)
target_link_libraries(hope PUBLIC hope_web_sqlite yaml-cpp)
target_compile_definitions(hope PUBLIC
    HOPE_VERSION="${PROJECT_VERSION}"
    HOPE_SOURCE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    ${HOPE_INSTALL_DEFINITIONS})

# The desktop front end without what only a desktop has (fontconfig), and the web's own
# services in its place.
file(GLOB HOPE_SDL_SOURCES CONFIGURE_DEPENDS src/frontend/sdl/*.cpp)
list(FILTER HOPE_SDL_SOURCES EXCLUDE REGEX "/(FontLocator|DesktopDevice|ChildProcesses)\\.cpp$")
file(GLOB HOPE_WEB_SOURCES CONFIGURE_DEPENDS src/frontend/web/*.cpp)
list(FILTER HOPE_WEB_SOURCES EXCLUDE REGEX "/WebMain\\.cpp$")
add_library(hope_sdl STATIC ${HOPE_SDL_SOURCES} ${HOPE_WEB_SOURCES})
target_link_libraries(hope_sdl PUBLIC hope SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
    SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static freetype)

# The heap grows by 4 MB when it must, not by a fifth of itself: a fifth of 92 MB would make
# the page hold 110 MB for a game that needs a few more than 92.
set(HOPE_WEB_LINK
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMEMORY_GROWTH_LINEAR_STEP=4MB
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json"
    -sMINIFY_HTML=0 -lidbfs.js)

# SDL's audio resumes the browser's audio context at the first tap with these; the device
# asks for the browser's language with the last. A file, so no shell sees the dollars.
file(WRITE "${CMAKE_BINARY_DIR}/library-funcs.json"
    "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]")

# The two DejaVu faces cut down to the letters the game can show: whole, they would be a
# third of the page's download.
set(HOPE_SYSTEM_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(HOPE_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
file(GLOB_RECURSE HOPE_FONT_TEXTS CONFIGURE_DEPENDS content/*.yaml src/*.cpp src/*.h)
add_custom_command(
    OUTPUT "${HOPE_FONT_DIR}/DejaVuSans.ttf" "${HOPE_FONT_DIR}/DejaVuSans-Bold.ttf"
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/scripts/web-fonts" "${CMAKE_SOURCE_DIR}"
            "${HOPE_SYSTEM_FONT_DIR}" "${HOPE_FONT_DIR}"
    DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-fonts" ${HOPE_FONT_TEXTS}
    COMMENT "Cutting the page's fonts down to the game's letters")
add_custom_target(hope_web_fonts
    DEPENDS "${HOPE_FONT_DIR}/DejaVuSans.ttf" "${HOPE_FONT_DIR}/DejaVuSans-Bold.ttf")
set(HOPE_SITE "${CMAKE_BINARY_DIR}/site")
add_executable(hope-colony src/frontend/web/WebMain.cpp)
set_target_properties(hope-colony PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${HOPE_SITE}")
target_link_libraries(hope-colony PRIVATE hope_sdl)
add_dependencies(hope-colony hope_web_fonts)
target_link_options(hope-colony PRIVATE ${HOPE_WEB_LINK} -Oz
    -sEXPORTED_FUNCTIONS=['_main','_hope_web_run','_hope_web_back','_hope_web_wake','_hope_web_hidden','_hope_web_language','_hope_web_press','_free']
    -sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${HOPE_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${HOPE_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    "SHELL:--exclude-file *README.md")

# The page around the game: copied beside it, so the folder is the whole site. Each file
# on its own, so that a change to the page alone reaches the site without a new link.
file(GLOB HOPE_PAGE_FILES CONFIGURE_DEPENDS src/frontend/web/page/*)
set(HOPE_PAGE_COPIES "")
foreach(page_file ${HOPE_PAGE_FILES})
    get_filename_component(page_name "${page_file}" NAME)
    add_custom_command(OUTPUT "${HOPE_SITE}/${page_name}"
        COMMAND ${CMAKE_COMMAND} -E copy "${page_file}" "${HOPE_SITE}/${page_name}"
        DEPENDS "${page_file}" VERBATIM)
    list(APPEND HOPE_PAGE_COPIES "${HOPE_SITE}/${page_name}")
endforeach()
# The icons a phone puts on its home screen, drawn from the page's SVG: a launcher that
# takes no SVG uses the PNGs. The maskable one and Apple's stand on the icon's own night
# blue to the edges, since the launcher cuts its own shape and iOS fills transparency with
# black; the lantern already sits inside the circle a mask leaves.
set(HOPE_ICON_SVG "${CMAKE_SOURCE_DIR}/src/frontend/web/page/icon.svg")
set(HOPE_ICON_BACKGROUND "#16213a")
function(hope_web_icon name size)
    # A third argument: drawn on the icon's background to the edges.
    set(background "")
    if(ARGC GREATER 2)
        set(background "--background-color=${ARGV2}")
    endif()
    add_custom_command(OUTPUT "${HOPE_SITE}/${name}"
        COMMAND rsvg-convert --width=${size} --height=${size} ${background}
                --output "${HOPE_SITE}/${name}" "${HOPE_ICON_SVG}"
        DEPENDS "${HOPE_ICON_SVG}" VERBATIM)
    set(HOPE_PAGE_COPIES ${HOPE_PAGE_COPIES} "${HOPE_SITE}/${name}" PARENT_SCOPE)
endfunction()
hope_web_icon(icon-192.png 192)
hope_web_icon(icon-512.png 512)
hope_web_icon(icon-maskable-512.png 512 "${HOPE_ICON_BACKGROUND}")
hope_web_icon(apple-touch-icon.png 180 "${HOPE_ICON_BACKGROUND}")
add_custom_target(hope_web_page DEPENDS ${HOPE_PAGE_COPIES})
add_dependencies(hope-colony hope_web_page)

# The unit tests under node: the real file system of the machine (NODERAWFS), so the
# tests read the content and their data where the native tests do.
file(GLOB_RECURSE HOPE_TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
# Installing the desktop game into a prefix is the desktop's own test.
list(FILTER HOPE_TEST_SOURCES EXCLUDE REGEX "/(InstallTest|LayersTest)\\.cpp$")
add_executable(hope_tests ${HOPE_TEST_SOURCES})
set_target_properties(hope_tests PROPERTIES SUFFIX ".js")
target_link_libraries(hope_tests PRIVATE hope_sdl GTest::gtest GTest::gtest_main GTest::gmock)
target_compile_definitions(hope_tests PRIVATE
    HOPE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    HOPE_EXECUTABLE="/nonexistent/hope-colony")
target_compile_options(hope_tests PRIVATE -fexceptions)
target_link_options(hope_tests PRIVATE ${HOPE_WEB_LINK} -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -fexceptions)

# The headless runner under node, for dumps to hold against the native ones.
add_executable(hope-headless src/app/main.cpp)
set_target_properties(hope-headless PROPERTIES SUFFIX ".js")
target_link_libraries(hope-headless PRIVATE hope_sdl)
target_link_options(hope-headless PRIVATE ${HOPE_WEB_LINK} -sNODERAWFS=1 -sEXIT_RUNTIME=1)
