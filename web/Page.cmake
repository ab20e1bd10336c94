# The game as a browser page (web/build.sh copies the outputs and web/index.html into build/web/):
#   arena.js    the loader, which fetches arena.wasm and arena.data
#   arena.data  the asset folder, mounted at /assets, and the default fonts at their desktop paths
add_executable(arena web/main.cpp)
target_link_libraries(arena PRIVATE app CLI11::CLI11)
target_precompile_headers(arena REUSE_FROM engine_core)
set_target_properties(arena PROPERTIES SUFFIX ".js")

set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# SHELL: keeps CMake from folding the repeated --preload-file flags into one.
set(web_packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font IN LISTS web_fonts)
  list(APPEND web_packed "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(arena PRIVATE
  ${web_packed}
  # The store's folder lives in IndexedDB (web/pre.js mounts and syncs it).
  -lidbfs.js --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall']")
# Relink when a packed file changes.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET arena APPEND PROPERTY LINK_DEPENDS ${web_assets} ${CMAKE_SOURCE_DIR}/web/pre.js)
