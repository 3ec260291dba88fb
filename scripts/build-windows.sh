#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds Mirelo for 64-bit Windows in build-win/: mirelo.exe with the
# DLLs it needs in build-win/bin, the portable mirelo-<version>-win64.zip and
# the installer mirelo-<version>-x64.msi. The first run builds Qt for Windows
# (about 9 minutes on two cores), later runs reuse it.
#   build-windows.sh [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" libgtest-dev

qt=$(scripts/build-qt-windows.sh)
cmake -S . -B build-win -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$qt" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake" \
    "$@"
cmake --build build-win --parallel "$(nproc)"
ls -1 build-win/mirelo-*.zip build-win/mirelo-*.msi
