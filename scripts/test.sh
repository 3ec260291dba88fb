#!/usr/bin/env bash
# Builds Mirelo with its tests and benchmarks and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev \
    desktop-file-utils appstream dpkg-dev file binutils-mingw-w64-x86-64

cmake -S . -B build -DBUILD_TESTING=ON
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
