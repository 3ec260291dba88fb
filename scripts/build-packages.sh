# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that ship: build_packages FOLDER [CMAKE_ARGS...]
# builds in FOLDER, a checkout, the program and its .deb, the source
# tarball, the Windows packages (signed where MIRELO_SIGN_PKCS12 names a
# certificate) and the page; each build folder's packages.txt names what it
# ships.

# The version text (1.04) of the checkout in the current folder, as
# CMakeLists.txt sets it.
version_text() {
    sed -n 's/^set(MIRELO_VERSION_TEXT "\([^"]*\)".*/\1/p' CMakeLists.txt
}

build_packages() {
    (
        cd "$1"
        shift
        unset SOURCE_DATE_EPOCH
        cmake -S . -B build "$@" >/dev/null
        cmake --build build --parallel "$(nproc)" >/dev/null
        (cd build && cpack -G DEB >/dev/null)
        # The source a distribution's packager starts from: the commit as
        # git archive gives it, compressed without a name or a time.
        local version
        version=$(version_text)
        git archive --format=tar --prefix="mirelo-$version/" HEAD | gzip -9n >"build/mirelo-$version.tar.gz"
        echo "mirelo-$version.tar.gz" >>build/packages.txt
        scripts/build-windows.sh "$@" >/dev/null
        emcmake cmake -S . -B build-web "$@" >/dev/null
        cmake --build build-web --parallel "$(nproc)" >/dev/null
    )
}
