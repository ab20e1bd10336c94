#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL 2) into build/web/:
#   index.html  the page (portrait canvas scaled to the screen, touch input, no scroll or zoom)
#   arena.js    the Emscripten loader    arena.wasm  the game    arena.data  the assets and fonts
# Serve it with `python3 -m http.server -d build/web` and open http://127.0.0.1:8000/.
#
# The libraries at the engine's edge (SDL2, SDL2_mixer, SDL2_ttf with FreeType, Bullet, SQLite, libpng with
# zlib) are built
# from Debian's source packages (`apt-get source`, deb-src as scripts/setup.sh configures it) with
# Emscripten's compilers, once: they are cached under build/web-deps/ and never committed. Delete that
# folder to rebuild them.
#
# `web/build.sh --deps` builds the libraries only.
# Environment: JOBS (parallel compiles, default 3: the machine is shared); ARENA_WEB_DEPS (where the
# libraries are built and kept, default build/web-deps).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-3}
deps=${ARENA_WEB_DEPS:-$root/build/web-deps}
src=$deps/src
prefix=$deps/prefix
out=$root/build/web

if ! command -v emcc >/dev/null; then
    echo "web/build.sh: emcc not found; install Debian's emscripten package (scripts/setup.sh --web)" >&2
    exit 1
fi
# Debian's emscripten runs its JavaScript passes with node and finds their modules (acorn) only there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's toolchain ships a frozen, prebuilt system library cache; nothing is fetched at build time.
export EM_FROZEN_CACHE=1

# Common flags of every dependency: optimised, no threads (the game runs on one thread), exceptions on
# (the game reports bad configuration by throwing, and a dependency's objects must agree on the model).
dep_flags="-O2 -fexceptions"

# -- sources ---------------------------------------------------------------------------------------
fetch() { # fetch <source package> <folder glob>: unpacks the Debian source into $src once
    local package=$1 pattern=$2
    if compgen -G "$src/$pattern/" >/dev/null; then return; fi
    mkdir -p "$src"
    # (apt warns that it downloads as root when its sandbox user cannot write here: expected, not shown.)
    # The newest source first; when the mirror does not serve its files (a security update's pool can
    # lag behind its index), the release's own.
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    if ! (cd "$src" && { apt-get source --download-only -qq "$package" >/dev/null 2>"$src/apt.log" ||
        { [ -n "$codename" ] && apt-get source --download-only -qq "$package/$codename" >/dev/null 2>>"$src/apt.log"; }; }); then
        grep -v unsandboxed "$src/apt.log" >&2
        echo "web/build.sh: cannot fetch Debian's source of $package (scripts/setup.sh enables source packages)" >&2
        exit 1
    fi
    local archive
    archive=$(ls "$src/${package}_"*.orig.tar.* | grep -v -- '-\(www\|ft2demos\|ft2docs\)\.' | grep -v '\.asc$' | head -n1)
    tar -C "$src" -xf "$archive"
}

stamp() { [ -f "$deps/$1.done" ]; }
done_stamp() { touch "$deps/$1.done"; }

cmake_dep() { # cmake_dep <name> <source dir> <cmake args...>: configure, build and install into $prefix
    local name=$1 dir=$2
    shift 2
    echo "web/build.sh: building $name (kept in $deps)"
    emcmake cmake -S "$dir" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$dep_flags" -DCMAKE_CXX_FLAGS="$dep_flags" "$@" >"$deps/$name.log" 2>&1 \
        || { tail -n 30 "$deps/$name.log" >&2; exit 1; }
    cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/$name.log" 2>&1 || { tail -n 30 "$deps/$name.log" >&2; exit 1; }
    cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1 || { tail -n 30 "$deps/$name.log" >&2; exit 1; }
    done_stamp "$name"
}

mkdir -p "$deps" "$prefix/include" "$prefix/lib"

build_sdl2() {
    stamp sdl2 && return
    # Compiled file by file with SDL's own configuration for Emscripten (include/SDL_config_emscripten.h),
    # as Emscripten's SDL2 port does: SDL's CMake configure runs hundreds of compiler checks, which take
    # many minutes under emcc and learn nothing that header does not already say.
    echo "web/build.sh: building sdl2 (kept in $deps)"
    local sdl build=$deps/build-sdl2
    sdl=$(ls -d "$src"/SDL2-2*/ | head -n1)
    local dirs=(. atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file filesystem/emscripten
        haptic haptic/dummy joystick joystick/emscripten joystick/virtual loadso/dlopen locale locale/emscripten
        main/dummy misc misc/dummy power power/emscripten render render/software render/opengles2 sensor
        sensor/dummy stdlib thread thread/generic timer timer/unix video video/emscripten video/dummy video/yuv2rgb)
    mkdir -p "$build"
    (cd "$sdl/src" && for d in "${dirs[@]}"; do ls "$d"/*.c; done) >"$build/sources.txt"
    (cd "$sdl/src" && xargs -P "$jobs" -I{} sh -c 'mkdir -p "$0/$(dirname "$1")" && emcc '"$dep_flags"' -w -I"$2/include" -c "$1" -o "$0/$1.o"' \
        "$build" {} "$sdl" <"$build/sources.txt") >"$deps/sdl2.log" 2>&1 || { tail -n 30 "$deps/sdl2.log" >&2; exit 1; }
    rm -f "$prefix/lib/libSDL2.a"
    (cd "$build" && sed 's/$/.o/' sources.txt | xargs emar rcs "$prefix/lib/libSDL2.a")
    mkdir -p "$prefix/include/SDL2"
    cp "$sdl"/include/*.h "$prefix/include/SDL2/"
    done_stamp sdl2
}
build_freetype() {
    # Over the zlib below: FreeType's own copy of zlib exports the same names, which one program cannot
    # link twice. (Named for that, so a cache built before it is rebuilt.)
    stamp freetype-zlib && return
    fetch freetype 'freetype-*'
    cmake_dep freetype-zlib "$(ls -d "$src"/freetype-*/ | head -n1)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
    stamp sdl2_ttf && return
    echo "web/build.sh: building sdl2_ttf (kept in $deps)"
    local ttf
    ttf=$(ls -d "$src"/SDL2_ttf-*/ | head -n1)
    mkdir -p "$deps/build-sdl2_ttf"
    # shellcheck disable=SC2086
    emcc $dep_flags -w -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -c "$ttf/SDL_ttf.c" \
        -o "$deps/build-sdl2_ttf/SDL_ttf.o" >"$deps/sdl2_ttf.log" 2>&1 || { tail -n 30 "$deps/sdl2_ttf.log" >&2; exit 1; }
    rm -f "$prefix/lib/libSDL2_ttf.a"
    emar rcs "$prefix/lib/libSDL2_ttf.a" "$deps/build-sdl2_ttf/SDL_ttf.o"
    cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"
    done_stamp sdl2_ttf
}
build_sdl2_mixer() {
    stamp sdl2_mixer && return
    # The game's sounds are WAV files: only that decoder is compiled in (the others' files build empty).
    echo "web/build.sh: building sdl2_mixer (kept in $deps)"
    local mixer build=$deps/build-sdl2_mixer
    mixer=$(ls -d "$src"/SDL2_mixer-*/ | head -n1)
    mkdir -p "$build"
    (cd "$mixer/src" && ls ./*.c codecs/*.c) >"$build/sources.txt"
    (cd "$mixer/src" && xargs -P "$jobs" -I{} sh -c 'mkdir -p "$0/$(dirname "$1")" && emcc '"$dep_flags"' -w -DMUSIC_WAV -I"$2" -I"$2/codecs" -I"$3/include/SDL2" -I"$2/../include" -c "$1" -o "$0/$1.o"' \
        "$build" {} "$mixer/src" "$prefix" <"$build/sources.txt") >"$deps/sdl2_mixer.log" 2>&1 \
        || { tail -n 30 "$deps/sdl2_mixer.log" >&2; exit 1; }
    rm -f "$prefix/lib/libSDL2_mixer.a"
    (cd "$build" && sed 's/$/.o/' sources.txt | xargs emar rcs "$prefix/lib/libSDL2_mixer.a")
    cp "$mixer"/include/SDL_mixer.h "$prefix/include/SDL2/"
    done_stamp sdl2_mixer
}
build_bullet() {
    stamp bullet && return
    # Single precision, as Debian's native build of Bullet, so both builds simulate alike.
    fetch bullet 'bullet3-*'
    cmake_dep bullet "$(ls -d "$src"/bullet3-*/ | head -n1)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
        -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
}
build_sqlite() {
    stamp sqlite && return
    # The amalgamation (one sqlite3.c) is generated natively from the source tree, then cross-compiled.
    echo "web/build.sh: building sqlite (kept in $deps)"
    fetch sqlite3 'sqlite3-*'
    local sqlite_src
    sqlite_src=$(ls -d "$src"/sqlite3-*/ | head -n1)
    mkdir -p "$deps/build-sqlite"
    (cd "$deps/build-sqlite" && "$sqlite_src/configure" --disable-tcl >"$deps/sqlite.log" 2>&1 &&
        make -j "$jobs" sqlite3.c >>"$deps/sqlite.log" 2>&1) || { tail -n 30 "$deps/sqlite.log" >&2; exit 1; }
    # One thread, no loadable extensions (the page loads no native code), no memory-mapped I/O.
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MMAP_SIZE=0 \
        -c "$deps/build-sqlite/sqlite3.c" -o "$deps/build-sqlite/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$deps/build-sqlite/sqlite3.o"
    cp "$deps/build-sqlite/sqlite3.h" "$prefix/include/"
    done_stamp sqlite
}

build_zlib() {
    stamp zlib && return
    # zlib's own sources, file by file: its configure script only learns what Emscripten's libc has.
    echo "web/build.sh: building zlib (kept in $deps)"
    local zlib build=$deps/build-zlib
    zlib=$(ls -d "$src"/zlib-*/ | head -n1)
    mkdir -p "$build"
    (cd "$zlib" && ls adler32.c compress.c crc32.c deflate.c gz*.c infback.c inffast.c inflate.c inftrees.c \
        trees.c uncompr.c zutil.c) >"$build/sources.txt"
    (cd "$zlib" && xargs -P "$jobs" -I{} sh -c 'emcc '"$dep_flags"' -w -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$1" -o "$0/$1.o"' \
        "$build" {} <"$build/sources.txt") >"$deps/zlib.log" 2>&1 || { tail -n 30 "$deps/zlib.log" >&2; exit 1; }
    rm -f "$prefix/lib/libz.a"
    (cd "$build" && sed 's/$/.o/' sources.txt | xargs emar rcs "$prefix/lib/libz.a")
    cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
    done_stamp zlib
}
build_libpng() {
    stamp libpng && return
    # libpng's library files with its stock configuration (scripts/pnglibconf.h.prebuilt: every feature
    # the simplified read and write API needs), over the zlib above.
    echo "web/build.sh: building libpng (kept in $deps)"
    local png build=$deps/build-libpng
    png=$(ls -d "$src"/libpng-*/ | head -n1)
    mkdir -p "$build"
    cp "$png/scripts/pnglibconf.h.prebuilt" "$build/pnglibconf.h"
    (cd "$png" && ls png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
        pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c) >"$build/sources.txt"
    (cd "$png" && xargs -P "$jobs" -I{} sh -c 'emcc '"$dep_flags"' -w -I"$0" -I"$2/include" -c "$1" -o "$0/$1.o"' \
        "$build" {} "$prefix" <"$build/sources.txt") >"$deps/libpng.log" 2>&1 || { tail -n 30 "$deps/libpng.log" >&2; exit 1; }
    rm -f "$prefix/lib/libpng.a"
    (cd "$build" && sed 's/$/.o/' sources.txt | xargs emar rcs "$prefix/lib/libpng.a")
    cp "$png/png.h" "$png/pngconf.h" "$build/pnglibconf.h" "$prefix/include/"
    done_stamp libpng
}

# Sources are fetched one at a time (apt keeps a lock), then the independent libraries build side by
# side: their configure steps are slow (every check runs the compiler) but light.
for package in "libsdl2 SDL2-*" "freetype freetype-*" "libsdl2-ttf SDL2_ttf-*" "libsdl2-mixer SDL2_mixer-*" \
    "bullet bullet3-*" "sqlite3 sqlite3-*" "zlib zlib-*" "libpng1.6 libpng-*"; do
    # shellcheck disable=SC2086
    fetch $package
done
build_zlib # (seconds) under FreeType and libpng
pids=()
(build_sdl2 && build_sdl2_mixer) & pids+=($!)
build_freetype & pids+=($!)
build_bullet & pids+=($!)
build_sqlite & pids+=($!)
build_libpng & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || { echo "web/build.sh: a library failed to build (logs in build/web-deps)" >&2; exit 1; }; done
build_sdl2_ttf # over SDL2 and FreeType

if [ "${1:-}" = "--deps" ]; then exit 0; fi

# -- the game --------------------------------------------------------------------------------------
# The header-only libraries come from Debian's own packages, seen through a folder of their own so
# that the cross build never reads the host's system headers.
mkdir -p "$deps/host-headers"
for header in nlohmann glm CLI; do
    ln -sfn "/usr/include/$header" "$deps/host-headers/$header"
done

echo "web/build.sh: building the game"
emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARENA_TESTS=OFF \
    -DARENA_BENCH=OFF -DARENA_WEB_DEPS="$deps" >"$deps/game-configure.log" 2>&1 \
    || { tail -n 30 "$deps/game-configure.log" >&2; exit 1; }
cmake --build "$root/build/web-cmake" -j "$jobs" --target arena

mkdir -p "$out"
cp "$root/build/web-cmake/arena.js" "$root/build/web-cmake/arena.wasm" "$root/build/web-cmake/arena.data" \
    "$root/web/index.html" "$out/"
echo "web/build.sh: $(du -ch "$out"/arena.wasm "$out"/arena.data | tail -n1 | cut -f1) in build/web (serve: python3 -m http.server -d build/web)"
