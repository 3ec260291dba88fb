#!/usr/bin/env bash
# Builds Mirelo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build
cmake --build build --parallel "$(nproc)" --target mirelo
exec build/mirelo
