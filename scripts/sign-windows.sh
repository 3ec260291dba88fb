#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs Windows programs and installers (Authenticode, SHA-256) with Debian's
# osslsigncode when a code-signing certificate is given:
#   MIRELO_SIGN_PKCS12    the certificate with its key, a PKCS#12 file
#   MIRELO_SIGN_PASSWORD  its password
#   MIRELO_SIGN_TIMESTAMP the address of an RFC 3161 timestamp service, whose
#                         countersignature keeps the signature valid after
#                         the certificate has expired (without it, it ends
#                         with the certificate)
# The password goes to osslsigncode through a private file, never on a
# command line where other users could read it. Without a certificate the
# files stay unsigned and one line says so.
#   sign-windows.sh FILE...
set -euo pipefail
source "$(dirname "$0")/../tests/common.sh"
if [ -z "${MIRELO_SIGN_PKCS12:-}" ]; then
    echo "Not signed: no certificate (MIRELO_SIGN_PKCS12) given: $*"
    exit 0
fi
[ -r "$MIRELO_SIGN_PKCS12" ] || { echo "sign-windows: cannot read $MIRELO_SIGN_PKCS12" >&2; exit 1; }
work=$(mktemp -d)
on_end 'rm -rf "$work"'
(umask 077 && printf '%s' "${MIRELO_SIGN_PASSWORD:-}" >"$work/password")
timestamp=()
[ -z "${MIRELO_SIGN_TIMESTAMP:-}" ] || timestamp=(-ts "$MIRELO_SIGN_TIMESTAMP")
for file in "$@"; do
    osslsigncode sign -pkcs12 "$MIRELO_SIGN_PKCS12" -readpass "$work/password" -h sha256 \
        -n Mirelo ${timestamp[@]+"${timestamp[@]}"} -in "$file" -out "$work/signed" >/dev/null
    mv "$work/signed" "$file"
    echo "Signed: $file"
done
