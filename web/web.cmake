# The browser build's link step, included by the top-level CMakeLists.txt
# when the compiler is emscripten. The program becomes quillmere.{js,wasm}
# plus quillmere.data (the asset folder, packed at /assets), next to the page
# in <build>/site. The assets come from a native build's generator
# (QM_WEB_ASSETS, e.g. build/assets).
set(QM_WEB_ASSETS "" CACHE PATH "Asset folder packed into the page (a native build's assets)")
if(NOT QM_WEB_ASSETS OR NOT IS_DIRECTORY "${QM_WEB_ASSETS}")
  message(FATAL_ERROR "QM_WEB_ASSETS must name a generated asset folder (build the native 'assets' target first)")
endif()
set(QM_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(QM_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/quillmere_pre.js)

set_target_properties(quillmere PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_WEB_SITE})
# The link runs emscripten's JavaScript tools, which need Debian's node modules.
set(QM_WEB_NODE_PATH "/usr/share/nodejs:/usr/lib/nodejs" CACHE STRING "NODE_PATH for emscripten's link tools")
set_property(TARGET quillmere PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${QM_WEB_NODE_PATH} --")
target_link_options(quillmere PRIVATE
  "SHELL:--pre-js ${QM_WEB_PRE_JS}"
  "SHELL:--preload-file ${QM_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file *.artgen-stamp"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=ccall
  # The C library's socket calls (reached from getifaddrs) need these two
  # exported for their JavaScript side.
  -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
  # SDL's browser audio calls $autoResumeAudioContext and $dynCall from
  # JavaScript; named in a file because a "$" does not survive the link line.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json")
# A new asset set or storage script relinks (the packed data is made at link time).
set_property(TARGET quillmere APPEND PROPERTY LINK_DEPENDS ${QM_WEB_PRE_JS} ${CMAKE_SOURCE_DIR}/web/library_funcs.json ${QM_WEB_ASSETS}/.artgen-stamp)

add_custom_command(TARGET quillmere POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js
          ${QM_WEB_SITE}
  COMMENT "Copying the page into ${QM_WEB_SITE}"
  VERBATIM)
