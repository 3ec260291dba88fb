#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Names the page's WebAssembly module by its content, as the program asks
# for it (a program never meets another build's module, even while a new
# version takes over), and writes into its folder the page's service
# worker (the files it keeps for offline use, and a cache name made from
# their content, so that a new version's files go into a cache of their own)
# and the servers' examples: IIS's web.config, which lets browsers keep that
# module for a year, Apache's .htaccess and nginx.conf, each with the
# scripts the page's own policy allows (index.html's first-input script by
# its hash).
#   web-worker.sh SITE_FOLDER SW_TEMPLATE WEB_CONFIG_TEMPLATE HTACCESS_TEMPLATE NGINX_TEMPLATE
set -euo pipefail
site=$1 template=$2 web_config=$3 htaccess=$4 nginx=$5
cd "$site"
if [ -f mirelo.wasm ]; then
    rm -f mirelo-*.wasm
    module=mirelo-$(sha256sum mirelo.wasm | cut -c1-16).wasm
    grep -q '"mirelo.wasm"' mirelo.js || { echo "mirelo.js does not name mirelo.wasm" >&2; exit 1; }
    sed -i "s|\"mirelo.wasm\"|\"$module\"|" mirelo.js
    mv mirelo.wasm "$module"
fi
module=$(ls mirelo-*.wasm)
files=(index.html comic-neue.woff2 mirelo.js "$module" mirelo.webmanifest mirelo-32.png mirelo-256.png)
hash=$(sha256sum "${files[@]}" | sha256sum | cut -c1-16)
list="'./'"
for file in "${files[@]}"; do
    list+=", '$file'"
done
sed -e "s|@MIRELO_WEB_HASH@|$hash|" -e "s|@MIRELO_WEB_FILES@|$list|" "$template" >sw.js
script_src=$(grep -o "script-src [^;]*" index.html)
[ -n "$script_src" ] || { echo "index.html names no script-src" >&2; exit 1; }
sed -e "s|@MIRELO_WEB_MODULE@|$module|" -e "s|@MIRELO_SCRIPT_SRC@|$script_src|" "$web_config" >web.config
sed -e "s|@MIRELO_SCRIPT_SRC@|$script_src|" "$htaccess" >.htaccess
sed -e "s|@MIRELO_SCRIPT_SRC@|$script_src|" "$nginx" >nginx.conf
