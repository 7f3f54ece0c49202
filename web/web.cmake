# The browser build's link step, included by the top-level CMakeLists.txt
# when the compiler is emscripten. The program becomes quillmere.{js,wasm} in
# <build>/program; tools/web/make_site.py then lays out <build>/site: the
# page, the program and the asset packs (web/packs.txt), the offline worker
# and the app manifest. The assets come from a native build's generator
# (QM_WEB_ASSETS, e.g. build/assets).
set(QM_WEB_ASSETS "" CACHE PATH "Asset folder the page's packs are made from (a native build's assets)")
if(NOT QM_WEB_ASSETS OR NOT IS_DIRECTORY "${QM_WEB_ASSETS}")
  message(FATAL_ERROR "QM_WEB_ASSETS must name a generated asset folder (build the native 'assets' target first)")
endif()
set(QM_WEB_PROGRAM ${CMAKE_BINARY_DIR}/program)
set(QM_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(QM_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/quillmere_pre.js)
set(QM_WEB_SAVES_JS ${CMAKE_SOURCE_DIR}/web/saves_page.js)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set_target_properties(quillmere PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_WEB_PROGRAM})
# The link runs emscripten's JavaScript tools, which need Debian's node modules.
set(QM_WEB_NODE_PATH "/usr/share/nodejs:/usr/lib/nodejs" CACHE STRING "NODE_PATH for emscripten's link tools")
set_property(TARGET quillmere PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${QM_WEB_NODE_PATH} --")
target_link_options(quillmere PRIVATE
  "SHELL:--pre-js ${QM_WEB_PRE_JS}"
  "SHELL:--pre-js ${QM_WEB_SAVES_JS}"
  # The page writes the asset packs into the file system itself.
  -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=ccall
  # WebGL extensions are enabled when asked for, not all of them while the
  # context is made (a third of its making; the 2D renderer asks for none).
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # The C library's socket calls (reached from getifaddrs) need these two
  # exported for their JavaScript side.
  -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
  # SDL's browser audio calls $autoResumeAudioContext and $dynCall from
  # JavaScript; named in a file because a "$" does not survive the link line.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json")
set_property(TARGET quillmere APPEND PROPERTY LINK_DEPENDS ${QM_WEB_PRE_JS} ${QM_WEB_SAVES_JS} ${CMAKE_SOURCE_DIR}/web/library_funcs.json)

# The site is laid out again after every link, and whenever the page, the
# pack list or the assets change.
set(QM_WEB_PAGE_FILES index.html page.js sw.js manifest.webmanifest packs.txt)
list(TRANSFORM QM_WEB_PAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${QM_WEB_SITE}/index.html
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py --assets ${QM_WEB_ASSETS}
          --program ${QM_WEB_PROGRAM} --web ${CMAKE_SOURCE_DIR}/web --out ${QM_WEB_SITE}
  DEPENDS quillmere ${QM_WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py ${QM_WEB_ASSETS}/.artgen-stamp
  COMMENT "Laying out the page in ${QM_WEB_SITE}"
  VERBATIM)
add_custom_target(web_site ALL DEPENDS ${QM_WEB_SITE}/index.html)
