# The browser build's program (included by app/CMakeLists.txt under Emscripten): the page
# (web/index.html) loads unpark.js, which fetches unpark.wasm and unpark.data, the data
# package holding the assets at /assets and the UI font at /fonts.
set(_font "${CMAKE_BINARY_DIR}/unpark-ui.ttf")
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
# The desktop's font has every CJK glyph (5 MB); the page carries only those the game's
# texts use, the assets' and those written in the sources (the kit's real-name panes).
set(_textDirs engine kit game app)
set(_textSources)
foreach(_dir ${_textDirs})
  file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${_dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${_dir}/*.h")
  list(APPEND _textSources ${_found})
endforeach()
list(TRANSFORM _textDirs PREPEND "${CMAKE_SOURCE_DIR}/")
add_custom_command(OUTPUT "${_font}"
  COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/web-font-subset.sh" "${CMAKE_SOURCE_DIR}/assets" "${_font}" ${_textDirs}
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-font-subset.sh" ${_assets} ${_textSources}
  VERBATIM)
add_custom_target(web_font DEPENDS "${_font}")
add_dependencies(unpark web_font)
target_link_options(unpark PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFETCH=1
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToNewUTF8,callMain -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_unpark_state,_unpark_back,_unpark_text,_unpark_key
  -lidbfs.js -lopenal
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_font}@/fonts/unpark-ui.ttf")
set_property(TARGET unpark APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js" ${_assets} "${_font}")
