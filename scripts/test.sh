#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Mirelo with its tests and benchmarks and runs every test, stage by
# stage: the normal build (window tests on X11, at twice the scale and on
# Wayland), the page (the trainer's suites in WebAssembly, the page in
# Chromium, Firefox and WebKit), the same suite under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, a bounded fuzz run of the
# answer parser, the Windows build with its tests under Wine, and two
# builds of the last commit that must give the same packages.
#   test.sh [STAGE ...]     the stages named, in this order, or all of them:
#                           desktop page sanitizers fuzzing windows reproducibility
#   test.sh --quick         the normal build, and its tests that need no display,
#                           browser, screen reader or Wine (ctest -L quick)
#   test.sh --busy [RUNS]   after a full run: the tests that drive a window,
#                           Weston, a browser, Orca or Wine, RUNS times each
#                           (20 by default) with a CPU-bound process for each
#                           core beside them; each test stops at its first
#                           failure, and every suite runs before the report
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source tests/common.sh

# A screen reader's test whose speech-dispatcher crashed mid-run runs once
# more; each such run is listed at the end, however the tests went.
export MIRELO_VOICE_CRASHES
MIRELO_VOICE_CRASHES=$(mktemp)
on_end 'if [ -s "$MIRELO_VOICE_CRASHES" ]; then
            echo "== speech-dispatcher ended mid-run $(wc -l <"$MIRELO_VOICE_CRASHES") time(s):"
            cat "$MIRELO_VOICE_CRASHES"
        fi
        rm -f "$MIRELO_VOICE_CRASHES"'

if [ "${1:-}" = --busy ]; then
    runs=${2:-20}
    # As many CPU-bound processes as the machine has cores.
    hogs=()
    on_end 'kill "${hogs[@]}" 2>/dev/null || true'
    for _ in $(seq "$(nproc)"); do
        sh -c 'while :; do :; done' &
        hogs+=($!)
    done
    failed=()
    for suite in "build:^(forms_(series|look|screen_reader)(_scale2)?|wayland_session|orca_series|program_start_and_end)$" \
                 "build-web:^page_(chromium|firefox|webkit|orca)_" \
                 "build-win:^(forms_(series|look|screen_reader)|windows_msi|windows_screen_reader)$"; do
        [ -d "${suite%%:*}" ] || fail "no ${suite%%:*}/: run scripts/test.sh first"
        echo "== ${suite%%:*}: ${suite#*:}, $runs runs each beside ${#hogs[@]} busy processes"
        # The page's test tools are there from the full run: not installed
        # again before every run.
        ctest --test-dir "${suite%%:*}" -R "${suite#*:}" --fixture-exclude-setup web_tools \
              --repeat until-fail:"$runs" --output-on-failure || failed+=("${suite%%:*}")
    done
    [ ${#failed[@]} -eq 0 ] || fail "failed beside busy processes, in: ${failed[*]}"
    exit 0
fi
stages=(desktop page sanitizers fuzzing windows reproducibility)
quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
    stages=(desktop)
elif [ $# -gt 0 ]; then
    for stage in "$@"; do
        [[ " ${stages[*]} " == *" $stage "* ]] || { echo "test.sh: no stage $stage (${stages[*]})" >&2; exit 2; }
    done
    stages=("$@")
fi
wanted() { [[ " ${stages[*]} " == *" $1 "* ]]; }

packages=("${BUILD_PACKAGES[@]}")
$quick || packages+=("${TEST_PACKAGES[@]}")
$quick && packages+=(libgtest-dev libbenchmark-dev pkg-config libxcb1-dev qt6-base-private-dev ccache)
if wanted page || wanted reproducibility; then packages+=("${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"); fi
if wanted windows || wanted reproducibility; then packages+=("${WINDOWS_PACKAGES[@]}"); fi
ensure_packages "${packages[@]}"

jobs=$(nproc)

# What the compilers made is kept between runs, beside Qt for Windows, for the
# normal, sanitizer, fuzz and Windows builds; the page's build and the
# reproducibility check's compile for real.
export CCACHE_DIR=${MIRELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelo}/ccache
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
uncached() { env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER "$@"; }

if wanted desktop; then
    echo "== Normal build"
    cmake -S . -B build -DBUILD_TESTING=ON -DMIRELO_TESTS=ON
    cmake --build build --parallel "$jobs"
    if $quick; then
        ctest --test-dir build --output-on-failure --parallel "$jobs" --label-regex quick
        exit 0
    fi
    ctest --test-dir build --output-on-failure --parallel "$jobs"
fi

if wanted page; then
    echo "== The page, tested in Chromium, Firefox and WebKit"
    uncached emcmake cmake -S . -B build-web -DBUILD_TESTING=ON
    cmake --build build-web --parallel "$jobs"
    ctest --test-dir build-web --output-on-failure
fi

if wanted sanitizers; then
    echo "== Sanitizer build"
    # The preset's environment: packaging is checked once, in the normal
    # build. Full stacks on every allocation let the leak suppressions name
    # what they mean, at several times the cost; so the random session is
    # shorter here than in the normal build, and a test function may take
    # longer than QtTest's five minutes.
    cmake --preset sanitizers
    cmake --build --preset sanitizers --parallel "$jobs"
    ctest --preset sanitizers --parallel "$jobs"
fi

if wanted fuzzing; then
    echo "== Fuzzing the answer parser"
    cmake -S . -B build-fuzz -DMIRELO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
    cmake --build build-fuzz --parallel "$jobs"
    ctest --test-dir build-fuzz --output-on-failure
fi

if wanted windows; then
    echo "== Windows build, tested under Wine"
    scripts/build-windows.sh -DMIRELO_TESTS=ON
    ctest --test-dir build-win --output-on-failure --parallel "$jobs"
fi

if wanted reproducibility; then
    echo "== Reproducibility: two builds of the last commit"
    uncached scripts/reproducible.sh
fi
