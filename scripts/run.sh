#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Mirelo and starts it. With --web, builds the page instead, as it is
# packed for a school's server (its service worker included), serves that
# folder on localhost and opens it in the desktop's browser (or prints its
# address); Ctrl+C ends the server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

if [ "${1:-}" != --web ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
    cmake -S . -B build
    cmake --build build --parallel "$(nproc)" --target mirelo
    exec build/mirelo
fi

ensure_packages "${WEB_PACKAGES[@]}"
emcmake cmake -S . -B build-web
cmake --build build-web --parallel "$(nproc)" --target web_zip

coproc server { exec node scripts/serve-web.mjs build-web/mirelo-web "${MIRELO_WEB_PORT:-8137}"; }
trap 'kill "$server_PID" 2>/dev/null' EXIT INT TERM HUP
read -r address <&"${server[0]}"
echo "Mirelo runs at $address (Ctrl+C ends it)"
if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && command -v xdg-open >/dev/null; then
    xdg-open "$address" >/dev/null 2>&1 || true
fi
wait "$server_PID"
