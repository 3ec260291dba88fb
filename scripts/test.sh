#!/usr/bin/env bash
# Builds Mirelo with its tests and benchmarks and runs every test: the normal
# build, the same suite under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, and a bounded fuzz run of the answer parser.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev pkg-config libxcb1-dev \
    xvfb xauth openbox x11-utils xdotool \
    clang libclang-rt-14-dev \
    desktop-file-utils appstream dpkg-dev file binutils-mingw-w64-x86-64

jobs=$(nproc)

echo "== Normal build"
cmake -S . -B build -DBUILD_TESTING=ON
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== Sanitizer build"
cmake -S . -B build-asan -DBUILD_TESTING=ON -DMIRELO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan --parallel "$jobs"
# Packaging is checked once, in the normal build.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --label-exclude packaging

echo "== Fuzzing the answer parser"
cmake -S . -B build-fuzz -DMIRELO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz --parallel "$jobs"
ctest --test-dir build-fuzz --output-on-failure
