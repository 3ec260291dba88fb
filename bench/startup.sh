#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of Mirelo against the floor (an empty Qt Widgets window of the same
# size), side by side on one Xvfb display without a window manager: time from
# exec until the main window is mapped, and resident memory after a second of
# idling. Runs are interleaved after a warm-up; medians, ranges and ratios.
#
#   bench/startup.sh [RUNS]        (after scripts/test.sh, which builds build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
mirelo=build/mirelo
floor=build/bench/floor/floor
mapwait=build/bench/mapwait
for program in "$mirelo" "$floor" "$mapwait"; do
    [ -x "$program" ] || { echo "missing $program: build with scripts/test.sh first" >&2; exit 1; }
done

source tests/xdisplay.sh
work=$(mktemp -d)
trap 'x_stop; rm -rf "$work"' EXIT
x_start "$work"

"$mapwait" "$mirelo" >/dev/null # warm-up: caches of fonts and libraries
"$mapwait" "$floor" >/dev/null
for _ in $(seq "$runs"); do
    "$mapwait" "$mirelo" >>"$work/mirelo"
    "$mapwait" "$floor" >>"$work/floor"
done

awk -v runs="$runs" '
    function median(a, n,   i, j, t) {
        for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function row(name, t, r, n,   i, tmin, tmax, rmin, rmax) {
        tmin = tmax = t[1]; rmin = rmax = r[1]
        for (i = 2; i <= n; i++) {
            if (t[i] < tmin) tmin = t[i]; if (t[i] > tmax) tmax = t[i]
            if (r[i] < rmin) rmin = r[i]; if (r[i] > rmax) rmax = r[i]
        }
        printf "%-8s %9.1f ms [%.1f-%.1f]   %7.1f MiB [%.1f-%.1f]\n", name, median(t, n), tmin, tmax,
               median(r, n) / 1024, rmin / 1024, rmax / 1024
    }
    FILENAME ~ /mirelo$/ { mt[++m] = $1; mr[m] = $2 }
    FILENAME ~ /floor$/  { ft[++f] = $1; fr[f] = $2 }
    END {
        printf "%d runs each, interleaved; exec to mapped, and resident memory after 1 s idle\n", runs
        row("Mirelo", mt, mr, m)
        row("floor", ft, fr, f)
        printf "Mirelo / floor: start-up %.2f, memory %.2f (medians)\n", median(mt, m) / median(ft, f),
               median(mr, m) / median(fr, f)
    }' "$work/mirelo" "$work/floor"
