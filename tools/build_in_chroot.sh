#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a Debian source package as Debian's builders do: in a fresh Debian 12 chroot made by debootstrap,
# with only build-essential and the package's declared build dependencies installed, as a user who is not
# root, with a HOME that does not exist and without the network. Then `debian/rules clean` has to give
# back the unpacked source exactly, and the package's own tests (debian/tests) run against the built
# package inside the same chroot, which has only what their Depends name.
#
# Usage (as root): build_in_chroot.sh DSC OUT_DIR [CHROOT_DIR]
# The .debs, the .buildinfo and the .changes land in OUT_DIR. DEB_MIRROR names the archive
# (default deb.debian.org); DEB_BUILD_OPTIONS passes on (parallel=N, nocheck); KESH_CHROOT_TESTS=0 skips
# the package's tests.
set -euo pipefail
dsc=$(readlink -f "${1:?DSC}")
out=$(readlink -f "${2:?OUT_DIR}")
root=$(readlink -m "${3:-build-chroot}")
mirror=${DEB_MIRROR:-http://deb.debian.org/debian}
suite=bookworm
say() { echo "build_in_chroot: $*" >&2; }
[ "$(id -u)" = 0 ] || { say "must run as root (debootstrap, chroot)"; exit 1; }

# Whatever a run left mounted below the chroot is let go before the chroot is removed, and rm stays on
# this file system, so that the host's /proc or /dev is never reached through a leftover mount.
release() {
    local m
    for m in $(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do
        umount -l "$m" || true
    done
}
release
rm -rf --one-file-system "$root"
trap release EXIT

say "debootstrap $suite into $root"
mkdir -p "$root"
debootstrap --variant=buildd "$suite" "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
    { tail -20 "$out/debootstrap.log" >&2; say "debootstrap failed ($out/debootstrap.log)"; exit 1; }
echo "deb $mirror $suite main" >"$root/etc/apt/sources.list"
mount -t proc proc "$root/proc"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A policy-rc.d that refuses, as in every build chroot: no service starts while packages install.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

in_chroot() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
in_chroot useradd --create-home --home-dir /build --uid 2000 builder
dir=$(dirname "$dsc")
for f in "$dsc" $(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $3 }' "$dsc"); do
    cp "$dir/$(basename "$f")" "$root/build/"
done
chown -R 2000:2000 "$root/build"
name=$(basename "$dsc")

say "installing the build dependencies of $name"
in_chroot apt-get update -qq
in_chroot apt-get install -y -qq --no-install-recommends build-essential fakeroot >/dev/null
in_chroot sh -c "cd /build && apt-get build-dep -y -qq --no-install-recommends ./$name" >"$out/build-dep.log" 2>&1 ||
    { tail -20 "$out/build-dep.log" >&2; say "the build dependencies do not install"; exit 1; }

# The build as the buildds run it: no network (a new network namespace has only a loopback that is down),
# HOME unwritable, the C.UTF-8 locale.
as_builder() {
    local net=(unshare --net)
    "${net[@]}" true 2>/dev/null || net=()
    "${net[@]}" chroot --userspec=2000:2000 "$root" env -i PATH=/usr/bin:/bin HOME=/nonexistent LC_ALL=C.UTF-8 \
        DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-}" "$@"
}
say "building $name as a user, without the network"
as_builder sh -c "cd /build && dpkg-source -x $name src >/dev/null && cd src && dpkg-buildpackage -us -uc -b" \
    >"$out/build.log" 2>&1 || { tail -40 "$out/build.log" >&2; say "the build failed ($out/build.log)"; exit 1; }

say "debian/rules clean gives back the source"
as_builder sh -c "cd /build && dpkg-source -x $name pristine >/dev/null && cd src && debian/rules clean >/dev/null" ||
    { say "debian/rules clean failed"; exit 1; }
if ! diff -r --no-dereference "$root/build/pristine" "$root/build/src" >"$out/clean.diff"; then
    cat "$out/clean.diff" >&2
    say "debian/rules clean leaves the build's files behind ($out/clean.diff)"
    exit 1
fi

cp "$root"/build/*.deb "$root"/build/*.buildinfo "$root"/build/*.changes "$out/"
if [ "${KESH_CHROOT_TESTS:-1}" != 0 ]; then
    # autopkgtest's null runner installs the package and what its tests depend on here, in the chroot,
    # so a test dependency that debian/tests/control forgets fails here too.
    say "the package's tests (autopkgtest) in the chroot"
    in_chroot apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null
    debs=$(cd "$root/build" && ls ./*.deb | grep -v -- -dbgsym_ | sed 's|^\./|/build/|' | tr '\n' ' ')
    # shellcheck disable=SC2086
    in_chroot sh -c "cd /build && autopkgtest --output-dir=/build/autopkgtest $debs /build/pristine/ -- null" \
        >"$out/autopkgtest.log" 2>&1 || status=$?
    cp -r "$root/build/autopkgtest" "$out/autopkgtest" 2>/dev/null || true
    grep -E '^[a-z-]+ +(PASS|FAIL|SKIP|FLAKY)' "$out/autopkgtest.log" >&2 || true
    [ "${status:-0}" = 0 ] || { tail -40 "$out/autopkgtest.log" >&2; say "autopkgtest ended with $status"; exit 1; }
fi
say "done: $(cd "$out" && ls ./*.deb | tr '\n' ' ')"
