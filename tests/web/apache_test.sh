#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The page unpacked under /var/www/html as on a school's Debian server,
# served by Debian's Apache on loopback with the directory rules of Debian's
# apache2.conf (no .htaccess under /var/www) and the zip's
# apache2-mirelo.conf enabled as /etc/apache2/conf-available/mirelo.conf:
# every file must come with the policy, the types and the caching of the
# folder's .htaccess. Without the snippet Apache ignores the .htaccess, and
# the test says so.
#   apache_test.sh WEB_ZIP [--without-snippet]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
zip=$(realpath "$1")
work=$(mktemp -d)
pid=
on_end '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"'
# Apache's children, as www-data where the test runs as root, read the files.
chmod 755 "$work"
www="$work/var/www"
mkdir -p "$www/html" "$work/conf-enabled"
unzip -q "$zip" -d "$www/html"
[ -d "$www/html/mirelo" ] || fail "the zip does not unpack into mirelo/"
# The snippet as the school's IT enables it, with this test's /var/www.
if [ "${2:-}" != --without-snippet ]; then
    sed "s|/var/www/html/mirelo|$www/html/mirelo|" "$www/html/mirelo/apache2-mirelo.conf" >"$work/conf-enabled/mirelo.conf"
fi
modules=/usr/lib/apache2/modules
# A free port on loopback, as the system hands it out.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
user=
[ "$(id -u)" -ne 0 ] || user="User www-data
Group www-data"
cat >"$work/apache2.conf" <<CONF
ServerName localhost
ServerRoot $work
PidFile $work/apache2.pid
ErrorLog $work/error.log
Listen 127.0.0.1:$port
$user
LoadModule mpm_event_module $modules/mod_mpm_event.so
LoadModule authz_core_module $modules/mod_authz_core.so
LoadModule mime_module $modules/mod_mime.so
LoadModule dir_module $modules/mod_dir.so
LoadModule headers_module $modules/mod_headers.so
TypesConfig /etc/mime.types
DirectoryIndex index.html
AccessFileName .htaccess
DocumentRoot $www/html
# As Debian's apache2.conf has them.
<Directory />
    Options FollowSymLinks
    AllowOverride None
    Require all denied
</Directory>
<Directory $www/>
    Options Indexes FollowSymLinks
    AllowOverride None
    Require all granted
</Directory>
IncludeOptional $work/conf-enabled/*.conf
CONF
apache2 -f "$work/apache2.conf" -DFOREGROUND >"$work/apache2.out" 2>&1 &
pid=$!
url="http://127.0.0.1:$port/mirelo/"
answers() { python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=5)' "$url" 2>/dev/null; }
wait_for "Apache to answer" 20 answers || { cat "$work/apache2.out" "$work/error.log" >&2; fail "Apache did not start"; }

# Each file's headers, as Apache sends them, against the .htaccess: the
# policy and the usual headers on every file, the module kept for a year,
# everything else asked anew, and the types the page needs.
module=$(cd "$www/html/mirelo" && ls mirelo-*.wasm)
python3 - "$url" "$module" <<'CHECK' || fail "Apache does not serve the page as its .htaccess says (apache2-mirelo.conf enabled?)"
import sys, urllib.request
url, module = sys.argv[1], sys.argv[2]
expected_types = {"": "text/html", module: "application/wasm", "mirelo.js": "text/javascript",
                  "mirelo.webmanifest": "application/manifest+json", "comic-neue.woff2": "font/woff2",
                  "sw.js": "text/javascript"}
wrong = []
for name, kind in expected_types.items():
    headers = urllib.request.urlopen(url + name, timeout=5).headers
    got = (headers.get("Content-Type") or "").split(";")[0]
    if got != kind:
        wrong.append(f"{name or 'index'}: type {got}, not {kind}")
    policy = headers.get("Content-Security-Policy") or ""
    if "frame-ancestors 'self'" not in policy or "script-src 'self'" not in policy:
        wrong.append(f"{name or 'index'}: no security policy header")
    for header, value in (("X-Content-Type-Options", "nosniff"), ("Referrer-Policy", "no-referrer")):
        if headers.get(header) != value:
            wrong.append(f"{name or 'index'}: {header} {headers.get(header)}")
    caching = "public, max-age=31536000, immutable" if name == module else "no-cache"
    if headers.get("Cache-Control") != caching:
        wrong.append(f"{name or 'index'}: Cache-Control {headers.get('Cache-Control')}, not {caching}")
for line in wrong:
    print(line, file=sys.stderr)
sys.exit(1 if wrong else 0)
CHECK
echo "Debian's Apache $(apache2 -v | sed -n 's/^Server version: Apache\/\([^ ]*\).*/\1/p') serves the page under /var/www/html/mirelo with its .htaccess, by apache2-mirelo.conf"
