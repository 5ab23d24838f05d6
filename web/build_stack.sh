#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libraries of the browser game with emcc into $1/prefix, once: SDL 1.2 (with the page's
# canvas as its video driver), SDL_image, SDL_ttf, FreeType, libjpeg-turbo, libpng and zlib, from the
# pinned tarballs of web/sources.txt, taken from KESH_WEB_SOURCES or downloaded, each checked against its
# SHA-256. A stamp names what was built; a second call with the same inputs does nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
sources=${KESH_WEB_SOURCES:-}
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The stamp covers the pins, this script and the driver: any change rebuilds the stack.
stamp_of() { cat "$here/sources.txt" "$0" "$here"/sdl/* | sha256sum | cut -c1-16; }
stamp=$(stamp_of)
if [ -f "$out/prefix/stack.stamp" ] && [ "$(cat "$out/prefix/stack.stamp")" = "$stamp" ]; then
    echo "web stack: up to date in $out/prefix"
    exit 0
fi

rm -rf "$out/src" "$out/prefix" && mkdir -p "$out/tarballs" "$out/src" "$out/prefix"
P=$out/prefix

# Fetch (or copy) and check each tarball.
while read -r name sum url; do
    case "$name" in ''|'#'*) continue ;; esac
    t=$out/tarballs/$name
    if [ ! -f "$t" ] || ! echo "$sum  $t" | sha256sum -c --quiet - 2>/dev/null; then
        if [ -n "$sources" ] && [ -f "$sources/$name" ]; then
            cp "$sources/$name" "$t"
        else
            echo "web stack: downloading $url"
            curl -fsSL -o "$t" "$url"
        fi
    fi
    echo "$sum  $t" | sha256sum -c --quiet - || { echo "web stack: $name does not match its SHA-256" >&2; exit 1; }
    tar -xf "$t" -C "$out/src"
done < "$here/sources.txt"
cd "$out/src"

flags="-O3"
export CFLAGS="$flags" CPPFLAGS="-I$P/include" LDFLAGS="-L$P/lib"

# zlib
(cd zlib-1.2.13* && CHOST= emconfigure ./configure --static --prefix="$P" >/dev/null &&
    emmake make -j"$jobs" libz.a >/dev/null && emmake make install >/dev/null)

# libpng (no assembly for wasm)
(cd libpng-1.6.39 && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$P" --disable-shared \
    --enable-static --disable-hardware-optimizations --without-binconfigs >/dev/null &&
    emmake make -j"$jobs" libpng16.la >/dev/null && emmake make install-libLTLIBRARIES install-pkgincludeHEADERS \
    install-nodist_pkgincludeHEADERS install-header-links install-library-links >/dev/null)

# libjpeg-turbo (no SIMD for wasm)
(mkdir -p jpeg-build && cd jpeg-build && emcmake cmake ../libjpeg-turbo-2.1.5 -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_INSTALL_PREFIX="$P" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF >/dev/null &&
    # CMake's size check comes out wrong under Emscripten's toolchain file; wasm32's size_t is 4 bytes.
    sed -i 's/^#define SIZEOF_SIZE_T .*/#define SIZEOF_SIZE_T  4/' jconfigint.h && emmake make -j"$jobs" jpeg-static >/dev/null &&
    cp libjpeg.a "$P/lib/" && cp jconfig.h ../libjpeg-turbo-2.1.5/jerror.h ../libjpeg-turbo-2.1.5/jmorecfg.h \
    ../libjpeg-turbo-2.1.5/jpeglib.h "$P/include/")

# FreeType: with the zlib above (as Debian's is), and nothing else that rendering outlines does not need.
(mkdir -p ft-build && cd ft-build && emcmake cmake ../freetype-2.12.1 -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_INSTALL_PREFIX="$P" -DBUILD_SHARED_LIBS=OFF \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON >/dev/null && emmake make -j"$jobs" >/dev/null && emmake make install >/dev/null)

# SDL 1.2: the dummy video driver's place is taken by the canvas driver (web/sdl), and SDL_Delay
# sleeps through the browser, giving it its turn.
(cd SDL-1.2.15 &&
    cp "$here/sdl/SDL_canvasvideo.c" src/video/dummy/SDL_nullvideo.c &&
    : > src/video/dummy/SDL_nullevents.c && : > src/video/dummy/SDL_nullmouse.c &&
    python3 - src/timer/unix/SDL_systimer.c <<'PY'
import sys
p = sys.argv[1]
s = open(p).read()
s = s.replace("void SDL_Delay (Uint32 ms)\n{", "void SDL_Delay (Uint32 ms)\n{\n#ifdef __EMSCRIPTEN__\n\temscripten_sleep(ms);\n\treturn;\n#endif", 1)
s = '#ifdef __EMSCRIPTEN__\n#include <emscripten.h>\n#endif\n' + s
open(p, "w").write(s)
PY
    off="audio joystick cdrom threads loadso assembly nasm video-x11 video-fbcon video-directfb video-dga
         video-ps2gs video-ps3 video-ggi video-svga video-vgl video-wscons video-aalib video-caca video-qtopia
         video-picogui video-xbios video-gem video-opengl video-nanox video-photon video-carbon video-cocoa
         input-events input-tslib pth pthreads esd pulseaudio arts nas oss alsa diskaudio dummyaudio
         rpath sdl-dlopen stdio-redirect screensaver"
    args=(); for o in $off; do args+=("--disable-$o"); done
    emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$P" --disable-shared --enable-static \
        --enable-video-dummy --enable-timers --enable-events --enable-file "${args[@]}" >/dev/null &&
    emmake make -j"$jobs" >/dev/null && emmake make install >/dev/null)

# SDL_image and SDL_ttf: a few files each, compiled straight.
sdl_cflags="$flags -I$P/include -I$P/include/SDL -I$P/include/freetype2 -D_GNU_SOURCE=1"
(cd SDL_image-1.2.12 && for f in IMG*.c; do
    emcc $sdl_cflags -DLOAD_BMP -DLOAD_GIF -DLOAD_JPG -DLOAD_PNG -DLOAD_PNM -DLOAD_TGA -DLOAD_XPM -DLOAD_XV \
        -DLOAD_PCX -DLOAD_LBM -DLOAD_XCF -c "$f" -o "${f%.c}.o"; done &&
    emar rcs "$P/lib/libSDL_image.a" IMG*.o && cp SDL_image.h "$P/include/SDL/")
(cd SDL_ttf-2.0.11 && emcc $sdl_cflags -c SDL_ttf.c -o SDL_ttf.o &&
    emar rcs "$P/lib/libSDL_ttf.a" SDL_ttf.o && cp SDL_ttf.h "$P/include/SDL/")

# The licences, for the page.
mkdir -p "$P/licences"
cp SDL-1.2.15/COPYING "$P/licences/SDL-1.2.15.COPYING.txt"
cp SDL_image-1.2.12/COPYING "$P/licences/SDL_image-1.2.12.COPYING.txt"
cp SDL_ttf-2.0.11/COPYING "$P/licences/SDL_ttf-2.0.11.COPYING.txt"
cp freetype-2.12.1/LICENSE.TXT "$P/licences/freetype-2.12.1.LICENSE.txt"
cp freetype-2.12.1/docs/GPLv2.TXT "$P/licences/freetype-2.12.1.GPLv2.txt"
cp libjpeg-turbo-2.1.5/LICENSE.md "$P/licences/libjpeg-turbo-2.1.5.LICENSE.md"
cp libjpeg-turbo-2.1.5/README.ijg "$P/licences/libjpeg-turbo-2.1.5.README.ijg.txt"
cp libpng-1.6.39/LICENSE "$P/licences/libpng-1.6.39.LICENSE.txt"
cp zlib-1.2.13*/LICENSE "$P/licences/zlib-1.2.13.LICENSE.txt" 2>/dev/null || sed -n '/Copyright notice/,$p' zlib-1.2.13*/README > "$P/licences/zlib-1.2.13.LICENSE.txt"
cp "$here/sources.txt" "$P/sources.txt"
echo "$stamp" > "$P/stack.stamp"
echo "web stack: built in $P"
