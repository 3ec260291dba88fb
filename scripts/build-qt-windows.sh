#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the parts of Qt that Mirelo uses for 64-bit Windows, from
# Debian's source of the host's own Qt, with MinGW-w64. The result is kept in
# a cache folder outside the source tree, named by the Qt version and the
# options below, so a machine builds it once (about 9 minutes on two
# cores). Beside Qt, the prefix keeps the Debian source it was built from and
# the list of source files compiled into each object, from which the
# licence notices of the shipped DLLs are taken (scripts/qt-notices.py).
# Prints progress on stderr and the installed prefix on stdout.
#   build-qt-windows.sh
# MIRELO_CACHE_DIR overrides the cache's parent folder
# (default: ${XDG_CACHE_HOME:-~/.cache}/mirelo).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/deps.sh"
ensure_packages qt6-base-dev cmake ninja-build perl dpkg-dev xz-utils g++-mingw-w64-x86-64-posix >&2

say() { echo "build-qt-windows: $*" >&2; }

# The same Debian source the host's Qt was built from.
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${debian_version%%+*}

# Fonts go through GDI's font database. Qt 6.4 builds without DirectWrite
# and Direct2D; from 6.8 on that database needs them, while DirectWrite's own
# database (directwrite3) stays off.
if dpkg --compare-versions "$qt_version" lt 6.8; then
    text_options=(-DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF)
else
    text_options=(-DFEATURE_direct2d=ON -DFEATURE_directwrite=ON)
fi
# Only what the program uses: Core, Gui, Widgets, Test, the windows platform
# plugin and the native Windows style, on Qt's bundled libraries. The +dfsg
# source lacks the Wintab headers, hence no tablet events.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_icu=OFF
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    -DFEATURE_opengl_dynamic=OFF
    -DFEATURE_dynamicgl=OFF
    "${text_options[@]}"
    -DFEATURE_directwrite3=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
)
toolchain="$here/../cmake/mingw-w64-x86_64.cmake"
# The full Debian version is part of the key: a security update of Debian's
# Qt (a new revision of the same upstream version) makes a new build.
key=$({ echo "$debian_version"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
cache=${MIRELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelo}
prefix="$cache/qt-$qt_version-mingw64-$key"

# One build at a time; a second caller waits for it and then uses it.
mkdir -p "$cache"
exec 8>"$prefix.lock"
flock 8
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/work-qt-$qt_version-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
started=$(date +%s)

# A private apt configuration with the source index of the archive the host's
# Qt came from; the machine's own apt state stays untouched.
say "fetching Debian's source of qt6-base $debian_version"
read -r uri suite < <(apt-cache madison qt6-base-dev \
    | awk -F' [|] ' -v v="$debian_version" '$2 == v { split($3, a, " "); split(a[2], s, "/"); print a[1], s[1]; exit }') \
    || true # nothing read: said below
[ -n "${uri:-}" ] || { say "no archive offers qt6-base-dev $debian_version"; exit 1; }
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main" >"$work/apt/sources.list"
# The private folders belong to the caller, so apt fetches as the caller.
apt_private=(-o APT::Sandbox::User="$(id -un)"
             -o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
             -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
apt-get "${apt_private[@]}" -qq update >&2
(cd "$work" && apt-get "${apt_private[@]}" -qq source --download-only "qt6-base=$debian_version" >&2)
# Debian's patches applied, as for the host's Qt.
(cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc src >"$work/unpack.log" 2>&1) \
    || { cat "$work/unpack.log" >&2; exit 1; }

say "configuring Qt $qt_version for Windows (x86_64, MinGW-w64)"
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    "${options[@]}" >"$work/configure.log" 2>&1 \
    || { tail -n 40 "$work/configure.log" >&2; say "configure failed; log: $work/configure.log"; exit 1; }

say "building (about 1,000 steps; progress every 100)"
# In its own process group, so that an interrupted run stops ninja and its
# compilers too.
NINJA_STATUS='[%f/%t] ' setsid cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 &
build_pid=$!
trap 'kill -- -"$build_pid" 2>/dev/null || true' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# Ninja's status line is "[done/total]"; one line in a hundred is enough. Read
# line by line in the shell: Debian 13's awk waits for a full buffer from a
# pipe. The tail ends with the build.
tail -n +1 -F --pid="$build_pid" "$work/build.log" 2>/dev/null | while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] && (( BASH_REMATCH[1] % 100 == 0 )); then
        say "${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} steps, $(( ($(date +%s) - started) / 60 )) min"
    fi
done &
progress_pid=$!
status=0
wait "$build_pid" || status=$?
wait "$progress_pid" || true
if [ "$status" -ne 0 ]; then
    grep -B2 -A20 -m1 'FAILED' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
    say "build failed; log: $work/build.log"
    exit 1
fi

trap - EXIT HUP INT TERM

cmake --install "$work/build" >"$work/install.log" 2>&1
# What the licence notices are taken from: the source as Debian ships it and,
# for every object, the files compiled into it (paths relative to the source).
mkdir -p "$prefix/source"
cp "$work"/qt6-base_* "$prefix/source/"
ninja -C "$work/build" -t deps | sed "s|$work/src/||" | gzip -9n >"$prefix/source/compiled-files.txt.gz"
touch "$prefix/.complete"
rm -rf "$work"
say "Qt $qt_version for Windows is in $prefix ($(( ($(date +%s) - started) / 60 )) min)"
echo "$prefix"
