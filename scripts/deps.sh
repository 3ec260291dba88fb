# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts: installs the Debian packages that are missing, and
# nothing when all are there. Every name holds on Debian 12 and Debian 13.

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        [[ " ${missing[*]} " == *" $pkg "* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the program needs; Qt's Wayland plugin lets it
# run as a native client in a Wayland session.
BUILD_PACKAGES=(cmake g++ make qt6-base-dev qt6-translations-l10n qt6-wayland
                fonts-dejavu-core fonts-dejavu-extra fonts-comic-neue)

# The page: emscripten, with the acorn its JavaScript optimiser takes, zip
# for the package, Comic Neue cut to WOFF2 by fontTools (with brotli), and
# Node.js to write index.html and to serve the page. npm comes with some
# builds of Node.js; Debian's own has it in a package of its own.
WEB_PACKAGES=(emscripten node-acorn nodejs zip fonts-comic-neue python3-fonttools python3-brotli)
command -v npm >/dev/null || WEB_PACKAGES+=(npm)
# Its tests: Chromium and Firefox ESR, driven by puppeteer-core, which npm
# installs, and WebKitGTK's MiniBrowser with its WebDriver, on an X display;
# Debian's Apache, its program alone (apache2 would start a server on port
# 80), serving the page as a school's Debian server does.
WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb openbox x11-utils python3 unzip apache2-bin)

# What the tests and benchmarks need besides: GoogleTest and Google Benchmark,
# Qt's private headers (the window tests switch accessibility on as a screen
# reader does), X and Wayland displays to run the windows on, the German locale the real
# program runs in, the Orca screen reader with its speech and accessibility
# buses and BRLTTY with BrlAPI for its braille display, the sanitizers' and fuzzer's runtime, the desktop validators, the
# packaging tools, reuse with git, which tells it what the tree ignores
# (the build folders), and ccache, which keeps compiled files between runs.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev pkg-config libxcb1-dev qt6-base-private-dev locales-all
               xvfb xauth openbox x11-utils xdotool xclip imagemagick weston
               orca speech-dispatcher speech-dispatcher-espeak-ng at-spi2-core dbus-daemon dbus-bin
               brltty python3-brlapi
               clang libclang-rt-dev
               desktop-file-utils appstream dpkg-dev file binutils-mingw-w64-x86-64
               lintian devscripts reuse git ccache)

# The Windows build: the MinGW-w64 cross compiler, Qt's build tools, Wine to
# run the result, zip, wixl, msitools and faketime for the packages,
# osslsigncode and openssl to sign them.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix ninja-build perl xz-utils wine fonts-wine
                  wixl msitools python3 python3-pefile binutils zip faketime osslsigncode openssl)
