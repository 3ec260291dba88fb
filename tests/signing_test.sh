#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs copies of mirelo.exe and the MSI with a throw-away self-signed
# code-signing certificate, as the build does when given one, and verifies
# both signatures; then signs them again with a timestamp from a throw-away
# timestamp authority on loopback, and verifies its countersignature.
#   signing_test.sh EXE MSI
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
work=$(mktemp -d)
on_end 'rm -rf "$work"'

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Mirelo Test Signing" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
password="test-$RANDOM$RANDOM"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout "pass:$password" \
    -out "$work/signing.p12"
cp "$1" "$work/mirelo.exe"
cp "$2" "$work/mirelo.msi"

output=$(MIRELO_SIGN_PKCS12="$work/signing.p12" MIRELO_SIGN_PASSWORD="$password" \
    "$here/../scripts/sign-windows.sh" "$work/mirelo.exe" "$work/mirelo.msi")
grep -qF "$password" <<<"$output" && fail "the password shows in the output"
for file in mirelo.exe mirelo.msi; do
    cmp -s "$work/$file" "$1" && fail "$file unchanged"
    osslsigncode verify -CAfile "$work/cert.pem" -in "$work/$file" >"$work/verify.log" 2>&1 \
        || { cat "$work/verify.log" >&2; fail "$file: signature does not verify"; }
    grep -q "Message digest algorithm *: SHA256" "$work/verify.log" || fail "$file: not signed with SHA-256"
done

# A timestamp authority of its own (openssl ts behind timestamp_server.py).
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Mirelo Test Timestamps" \
    -addext "extendedKeyUsage=critical,timeStamping" -keyout "$work/tsa.key" -out "$work/tsa.pem" 2>/dev/null
echo 01 >"$work/tsa.serial"
cat >"$work/tsa.cnf" <<CONF
[ tsa ]
default_tsa = authority
[ authority ]
serial = $work/tsa.serial
signer_cert = $work/tsa.pem
signer_key = $work/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
ess_cert_id_alg = sha256
CONF
python3 "$here/timestamp_server.py" "$work/tsa.cnf" >"$work/tsa.url" &
tsa=$!
on_end 'kill "$tsa" 2>/dev/null || true'
wait_for "the timestamp authority" 20 test -s "$work/tsa.url"
cp "$1" "$work/mirelo.exe"
cp "$2" "$work/mirelo.msi"
MIRELO_SIGN_PKCS12="$work/signing.p12" MIRELO_SIGN_PASSWORD="$password" MIRELO_SIGN_TIMESTAMP="$(cat "$work/tsa.url")" \
    "$here/../scripts/sign-windows.sh" "$work/mirelo.exe" "$work/mirelo.msi" >/dev/null
for file in mirelo.exe mirelo.msi; do
    osslsigncode verify -CAfile "$work/cert.pem" -TSA-CAfile "$work/tsa.pem" -in "$work/$file" >"$work/verify.log" 2>&1 \
        || { cat "$work/verify.log" >&2; fail "$file: timestamped signature does not verify"; }
    grep -q "Timestamp Server Signature verification: ok" "$work/verify.log" \
        || { cat "$work/verify.log" >&2; fail "$file: no timestamp verified"; }
done

unsigned=$(MIRELO_SIGN_PKCS12= "$here/../scripts/sign-windows.sh" "$work/mirelo.exe")
[ "$(wc -l <<<"$unsigned")" -eq 1 ] && [[ $unsigned == "Not signed:"* ]] || fail "without a certificate: $unsigned"
echo "mirelo.exe and the MSI signed (Authenticode, SHA-256) and verified, also with a timestamp; unsigned without a certificate"
