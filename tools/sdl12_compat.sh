#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares DIR so that CMake builds Kesh against sdl12-compat (SDL 1.2's interface over SDL 2, as newer
# Debian releases ship SDL 1.2) beside the SDL 1.2 of libsdl1.2-dev that the normal build uses:
# libsdl1.2-compat-dev conflicts with libsdl1.2-dev, so its headers are unpacked into DIR (<SDL/...> and
# "SDL.h" find them first) (the package
# of the same version as the installed library libsdl1.2-compat, fetched with apt-get download), and
# DIR/lib/pkgconfig/sdl.pc points at them and at the library, which libsdl1.2-compat keeps apart in
# /usr/lib/<triplet>/sdl12-compat. Configure with -DCMAKE_PREFIX_PATH=DIR
# -DCMAKE_BUILD_RPATH=$(tools/sdl12_compat.sh --libdir): the programs then load sdl12-compat, and
# SDL_image and SDL_ttf use the same library.
set -euo pipefail
# Where the installed libsdl1.2-compat keeps its library (dpkg knows; dpkg-dev may be missing).
libdir=$(dirname "$(dpkg -L libsdl1.2-compat 2>/dev/null | grep -m1 '/sdl12-compat/libSDL-1.2.so.0$')")
if [ "${1:-}" = --libdir ]; then
    echo "$libdir"
    exit 0
fi
dir=$(readlink -m "${1:?DIR}")
version=$(dpkg-query -W -f='${Version}' libsdl1.2-compat 2>/dev/null) ||
    { echo "sdl12_compat: libsdl1.2-compat is not installed" >&2; exit 1; }
[ -e "$libdir/libSDL-1.2.so.0" ] || { echo "sdl12_compat: no $libdir/libSDL-1.2.so.0" >&2; exit 1; }
stamp=$dir/version
[ "$(cat "$stamp" 2>/dev/null)" = "$version" ] && exit 0

rm -rf "$dir" && mkdir -p "$dir/debs" "$dir/lib/pkgconfig"
(cd "$dir/debs" && apt-get download -q "libsdl1.2-compat-dev=$version" 2>&1 | grep -v '^W: Download is performed unsandboxed') ||
    true
deb=$(ls "$dir"/debs/libsdl1.2-compat-dev_*.deb 2>/dev/null) ||
    { echo "sdl12_compat: apt-get download libsdl1.2-compat-dev=$version failed" >&2; exit 1; }
dpkg-deb -x "$deb" "$dir/root"
[ -f "$dir/root/usr/include/SDL/SDL.h" ] || { echo "sdl12_compat: no SDL.h in $deb" >&2; exit 1; }
# SDL_image's and SDL_ttf's headers beside them, as an installed libsdl1.2-compat-dev has them: their
# "SDL.h" then is sdl12-compat's too.
cp /usr/include/SDL/SDL_image.h /usr/include/SDL/SDL_ttf.h "$dir/root/usr/include/SDL/"
ln -s "$libdir/libSDL-1.2.so.0" "$dir/lib/libSDL.so"
cat >"$dir/lib/pkgconfig/sdl.pc" <<EOF
# sdl12-compat's headers from $(basename "$deb"), its library from libsdl1.2-compat.
prefix=$dir/root/usr
includedir=\${prefix}/include
libdir=$dir/lib

Name: sdl12_compat
Description: SDL 1.2's interface over SDL 2 (sdl12-compat)
Version: ${version%%-*}
Libs: -L\${libdir} -lSDL
Cflags: -I\${includedir}/SDL -I\${includedir} -D_GNU_SOURCE=1 -D_REENTRANT
EOF
echo "$version" >"$stamp"
