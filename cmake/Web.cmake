# The browser build of the game (scripts/web.sh runs it with Emscripten): the
# executable becomes deadlanes.js and deadlanes.wasm, with the designer data
# and the fonts preloaded as deadlanes.data, mounted where the desktop build
# finds them. web/boot.js runs inside the module before main (the saves'
# storage, the one-tab lock, URL parameters); web/index.html is the page.
set(DL_WEB_FONTS "" CACHE PATH "Folder holding DejaVuSans.ttf, DejaVuSans-Bold.ttf and wqy-microhei.ttc")
if(NOT DL_WEB_FONTS OR NOT EXISTS "${DL_WEB_FONTS}/DejaVuSans.ttf")
  message(FATAL_ERROR "DL_WEB_FONTS must name the folder with the game's fonts (scripts/web.sh sets it)")
endif()
set(_fonts /usr/share/fonts/truetype)
set_target_properties(deadlanes PROPERTIES SUFFIX ".js")
target_link_options(
  deadlanes PRIVATE
  -sENVIRONMENT=web
  --profiling-funcs
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=8388608
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # What the page's tests ask the game (app/WebPage.cpp).
  -sEXPORTED_FUNCTIONS=_main,_dl_web_button,_dl_web_frame_work
  # What SDL2's browser code calls in the module (its sound resumes on the first
  # gesture), from a file: the names begin with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/boot.js"
  # (SHELL: keeps CMake from folding the repeated option into one.)
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${DL_WEB_FONTS}/DejaVuSans.ttf@${_fonts}/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${DL_WEB_FONTS}/DejaVuSans-Bold.ttf@${_fonts}/dejavu/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${DL_WEB_FONTS}/wqy-microhei.ttc@${_fonts}/wqy/wqy-microhei.ttc")
set_property(TARGET deadlanes APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/boot.js)
# The preloaded data is packed at link time: a changed asset links again.
file(GLOB_RECURSE _dl_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET deadlanes APPEND PROPERTY LINK_DEPENDS ${_dl_assets})
