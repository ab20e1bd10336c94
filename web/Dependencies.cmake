# The browser build's libraries, in place of the host's packages: the targets the rooms link, made over
# what web/build.sh compiled into ARENA_WEB_DEPS (prefix/) and the host's header-only libraries
# (host-headers/). Included by the top CMakeLists.txt when the compiler is Emscripten's.
set(ARENA_WEB_DEPS "" CACHE PATH "Folder of the browser build's libraries (web/build.sh makes it)")
if(NOT ARENA_WEB_DEPS OR NOT EXISTS ${ARENA_WEB_DEPS}/prefix/lib/libsqlite3.a
   OR NOT EXISTS ${ARENA_WEB_DEPS}/prefix/lib/libpng.a)
  message(FATAL_ERROR "The browser build is made by web/build.sh, which builds its libraries first")
endif()
set(web_prefix ${ARENA_WEB_DEPS}/prefix)

function(arena_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "INCLUDES;LIBS;OPTIONS")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libraries "")
  foreach(lib IN LISTS L_LIBS)
    list(APPEND libraries ${web_prefix}/lib/${lib})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${L_INCLUDES}" INTERFACE_LINK_LIBRARIES "${libraries}"
    INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

arena_web_library(nlohmann_json::nlohmann_json INCLUDES ${ARENA_WEB_DEPS}/host-headers)
arena_web_library(glm::glm INCLUDES ${ARENA_WEB_DEPS}/host-headers)
arena_web_library(CLI11::CLI11 INCLUDES ${ARENA_WEB_DEPS}/host-headers)
# One game thread: nothing to link for threads.
arena_web_library(Threads::Threads)
arena_web_library(SQLite::SQLite3 INCLUDES ${web_prefix}/include LIBS libsqlite3.a)
arena_web_library(PkgConfig::BULLET INCLUDES ${web_prefix}/include/bullet
  LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
arena_web_library(PkgConfig::SDL2 INCLUDES ${web_prefix}/include/SDL2 LIBS libSDL2.a
  # SDL's audio backend resumes the page's audio context on the first touch or click through these helpers
  # of Emscripten's (a file, since their names start with a dollar sign).
  OPTIONS "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl2-library-functions.json")
arena_web_library(PkgConfig::SDL2_MIXER INCLUDES ${web_prefix}/include/SDL2 LIBS libSDL2_mixer.a libSDL2.a)
arena_web_library(PkgConfig::SDL2_TTF INCLUDES ${web_prefix}/include/SDL2 ${web_prefix}/include/freetype2
  LIBS libSDL2_ttf.a libfreetype.a libz.a libSDL2.a)
# Screenshots and the golden-picture checks read and write PNG files; libpng inflates and deflates through zlib.
arena_web_library(PkgConfig::PNG INCLUDES ${web_prefix}/include LIBS libpng.a libz.a)
# WebGL 2 is OpenGL ES 3.0; the renderer's calls map onto it one to one.
arena_web_library(PkgConfig::GLES OPTIONS "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")

# The game reports bad configuration by throwing; Emscripten turns exceptions off unless asked. Its
# legacy SDL 1 headers (on by default) would shadow SDL2's.
# Routines resume one another by symmetric transfer, which this clang compiles to WebAssembly tail calls
# (every current browser runs them: Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-fexceptions "SHELL:-s USE_SDL=0" -mtail-call)
add_link_options(-fexceptions "SHELL:-s USE_SDL=0" -mtail-call)
# The few C++20 library parts Emscripten's libc++ 13 lacks, in headers of the same names (web/compat/).
# Their coroutine support is still std::experimental's, which this clang marks deprecated.
add_compile_options(-isystem ${CMAKE_SOURCE_DIR}/web/compat -Wno-deprecated-experimental-coroutine)
