# The game as a web page: the same engine and game sources, compiled by emscripten against the
# libraries scripts/web-libs builds (GM_WEB_PREFIX), into a folder any static server can serve.

set(GM_WEB_PREFIX "" CACHE PATH "The libraries built by scripts/web-libs")
if(NOT EXISTS "${GM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "GM_WEB_PREFIX (${GM_WEB_PREFIX}) holds no web libraries: run scripts/web-libs")
endif()
set(GM_SITE_DIR ${CMAKE_BINARY_DIR}/site)

add_library(gm_web_libs INTERFACE)
target_include_directories(gm_web_libs SYSTEM INTERFACE
  ${CMAKE_SOURCE_DIR}/web/compat
  ${GM_WEB_PREFIX}/include
  ${GM_WEB_PREFIX}/include/SDL2
  ${GM_WEB_PREFIX}/include/freetype2
  ${GM_WEB_PREFIX}/include/harfbuzz)
target_compile_definitions(gm_web_libs INTERFACE FMT_HEADER_ONLY)
# The toolchain's own SDL (version 1) must stay out of the way of ours.
target_compile_options(gm_web_libs INTERFACE -fexceptions -sUSE_SDL=0)
foreach(lib SDL2_ttf SDL2_image SDL2 harfbuzz freetype box2d sqlite3 thai datrie)
  target_link_libraries(gm_web_libs INTERFACE ${GM_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()
target_link_options(gm_web_libs INTERFACE -fexceptions -sUSE_SDL=0)

# Backends that only the desktop has: the web build has its own beside them (*_web.cpp).
set(GM_DESKTOP_ONLY
  src/engine/platform/web_request_curl.cpp
  src/engine/platform/curl_library.cpp
  src/engine/text/font_discovery_fontconfig.cpp
  src/app/main.cpp
  src/app/options.cpp
  src/app/store_journal.cpp)
list(TRANSFORM GM_DESKTOP_ONLY PREPEND ${CMAKE_SOURCE_DIR}/)

file(GLOB_RECURSE GM_ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
list(REMOVE_ITEM GM_ENGINE_SOURCES ${GM_DESKTOP_ONLY})
add_library(gm_engine STATIC ${GM_ENGINE_SOURCES})
target_include_directories(gm_engine PUBLIC src)
target_link_libraries(gm_engine PUBLIC gm_web_libs)

file(GLOB_RECURSE GM_GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp)
add_library(gm_game STATIC ${GM_GAME_SOURCES})
target_link_libraries(gm_game PUBLIC gm_engine)

file(GLOB_RECURSE GM_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(REMOVE_ITEM GM_APP_SOURCES ${GM_DESKTOP_ONLY})
add_executable(gillmarsh ${GM_APP_SOURCES})
target_link_libraries(gillmarsh PRIVATE gm_game)
set_target_properties(gillmarsh PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GM_SITE_DIR} SUFFIX .js)

# The fonts, cut down to the characters the game's texts use (a browser has no fontconfig),
# with the list the page's font discovery reads.
set(GM_WEB_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE GM_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lang/*
  ${CMAKE_SOURCE_DIR}/data/scenes/*)
add_custom_command(
  OUTPUT ${GM_WEB_FONTS_DIR}/fonts.json
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GM_WEB_FONTS_DIR}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/cut_fonts.py ${GM_WEB_FONTS_DIR}
    --data ${CMAKE_SOURCE_DIR}/data
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/cut_fonts.py ${GM_TEXT_FILES}
  COMMENT "Cutting the page's fonts down to the game's texts"
  VERBATIM)
add_custom_target(gm_web_fonts DEPENDS ${GM_WEB_FONTS_DIR}/fonts.json)
add_dependencies(gillmarsh gm_web_fonts)
file(GLOB_RECURSE GM_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(GM_THAI_DICTIONARY /usr/share/libthai/thbrk.tri)

target_link_options(gillmarsh PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAXIMUM_MEMORY=512MB
  -sEXIT_RUNTIME=0
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,UTF8ToString,addRunDependency,removeRunDependency
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_gillmarsh.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${GM_WEB_FONTS_DIR}@/fonts"
  "SHELL:--preload-file ${GM_THAI_DICTIONARY}@${GM_THAI_DICTIONARY}")
set_property(TARGET gillmarsh APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/library_gillmarsh.js ${GM_DATA_FILES} ${GM_WEB_FONTS_DIR}/fonts.json)

# The page around the game.
set(GM_PAGE_FILES index.html page.js page.css manifest.webmanifest)
foreach(f ${GM_PAGE_FILES})
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${GM_SITE_DIR}/${f} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/data/icon.svg ${GM_SITE_DIR}/icon.svg COPYONLY)
# The icon's PNG sizes and the service worker, whose version follows every file of the site.
add_custom_target(gm_site ALL
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/finish_site.py ${GM_SITE_DIR} ${CMAKE_SOURCE_DIR}
  VERBATIM)
add_dependencies(gm_site gillmarsh)
