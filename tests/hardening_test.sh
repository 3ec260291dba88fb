#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installed program carries the protections Debian's own programs carry.
# hardening-check must say yes to PIE, the stack protector, RELRO and
# immediate binding. Three of its lines it cannot say yes to for a C++
# program on this toolchain, so their flags are checked in the code itself:
# - Fortify: the only fortifiable calls are the memcpy, memmove and memset
#   of libstdc++'s inlined string and container code, into heap buffers
#   whose size the compiler cannot see, so there is nothing to check them
#   against; hardening-check then reports "only unprotected functions found".
# - Stack clash: it only recognises the probes of variable-sized frames; the
#   probes of main's fixed frame (larger than a page) are checked here.
# - Control flow: glibc's start files lack the IBT and shadow-stack notes, so
#   no program linked with them is marked; the endbr64 landing pads of our
#   own code are counted here.
#   hardening_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1
work=$(mktemp -d)
on_end 'rm -rf "$work"'

cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
program="$work/prefix/bin/mirelo"
report=$(hardening-check "$program" || true)
echo "$report"
for line in "Position Independent Executable: yes" "Stack protected: yes" \
            "Read-only relocations: yes" "Immediate binding: yes"; do
    grep -qF "$line" <<<"$report" || fail "hardening-check: not \"$line\""
done
grep -qE "Fortify Source functions: (yes|no, only unprotected functions found)" <<<"$report" \
    || fail "unprotected calls that could be fortified"
# The entry's compile command, as CMake records it for any generator.
command=$(python3 -c 'import json, sys
print(next(e["command"] for e in json.load(open(sys.argv[1])) if e["file"].endswith("/mirelo.cpp")))' \
    "$build/compile_commands.json") || fail "no compile command for mirelo.cpp in $build/compile_commands.json"
grep -q -- "-D_FORTIFY_SOURCE=2" <<<"$command" || fail "built without _FORTIFY_SOURCE=2"
! grep -q -- "-U_FORTIFY_SOURCE" <<<"$command" || fail "_FORTIFY_SOURCE is undefined again after it is set"

code=$(objdump -d -M intel --no-show-raw-insn "$build/mirelo")
awk "/<main>:/,/ret/" <<<"$code" | grep -E "or +QWORD PTR \[rsp\],0x0" >/dev/null \
    || fail "main's frame is not probed page by page (stack clash protection)"
landing_pads=$(grep -c endbr64 <<<"$code" || true)
[ "$landing_pads" -gt 100 ] || fail "only $landing_pads endbr64 landing pads (control-flow protection)"
echo "hardened: PIE, stack protector, FORTIFY, RELRO, BIND_NOW, stack clash probes, $landing_pads landing pads"
