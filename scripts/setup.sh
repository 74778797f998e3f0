#!/usr/bin/env bash
# Makes sure the Debian packages the lessons need are installed.
#
#   scripts/setup.sh build   what it takes to build the lessons and their unit tests
#   scripts/setup.sh test    that, plus what the tests use (Xvfb, screenshots, clang)
#                            and the browser pages' tools and browsers
#   scripts/setup.sh web     what it takes to build the browser pages (build-web/)
#   scripts/setup.sh fresh   what tools/fresh-machine.sh needs to build a fresh Debian 12 or 13
#
# Nothing is done, and apt is not called at all, when every package is there.
# Sourcing the file only defines the lists and lessons_setup.

# Needed to build the lessons, the picture tool and the unit tests.
# qt6-svg-dev reads saved SVG pictures back in the tests; dpkg-dev's dpkg-buildflags
# gives a release build Debian's hardening flags; qt6-translations-l10n puts the
# toolkit's own dialogs into Japanese, as the lessons are.
BUILD_PACKAGES=(cmake g++ ninja-build qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev fonts-ipafont-gothic
    dpkg-dev qt6-translations-l10n)
# Needed on top of those to run the tests: real windows under Xvfb, driving
# them, screenshots, Python for the window tests, clang for the fuzz target, and
# the validators and package tools the install tests use (lintian on the
# package, man for the manual pages), and the locale sources a test compiles a
# decimal-comma locale from. ImageMagick reads SVG through rsvg-convert, which
# only its recommended packages bring otherwise. A window manager for full
# screen, the clipboard read back, and PDF pages turned into images. A session
# bus, the accessibility bus and pyatspi, through which a test reads the lessons
# as a screen reader does; Orca itself, speech-dispatcher and its espeak-ng module,
# through which a test hears them. clang-format, which the sources' layout is
# checked with. emscripten, which the forms core is compiled for the browser with,
# and node to run it.
TEST_PACKAGES=(xvfb xdotool imagemagick librsvg2-bin x11-apps x11-utils python3 clang libclang-rt-dev
    desktop-file-utils appstream locales lintian man-db openbox xclip poppler-utils
    dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng clang-format
    emscripten nodejs)
# Needed to build the lessons' browser pages: the compiler to WebAssembly and its
# optimiser, node that runs its glue and the tests built with it, and fontTools that
# cuts the font down to the characters the lessons use.
WEB_PACKAGES=(emscripten binaryen nodejs python3 python3-fonttools fonts-ipafont-gothic)
# Needed on top of those to test the pages: Debian's Chromium, driven over its
# DevTools pipe, and WebKitGTK's MiniBrowser, the engine family of the iPad, through
# its WebDriver and Selenium. None of them downloads a browser of its own. GoogleTest's
# sources, which the browser build compiles to run the core's tests under node.
WEB_TEST_PACKAGES=(chromium chromium-driver webkit2gtk-driver python3-selenium googletest)
# Needed by tools/fresh-machine.sh alone, on the machine that runs it.
FRESH_PACKAGES=(debootstrap)

# Prints, one a line, those of the named packages that are not installed.
lessons_missing_packages() {
    local pkg
    for pkg in "$@"; do
        [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" == "install ok installed" ]] ||
            printf '%s\n' "$pkg"
    done
}

# lessons_setup build|test|web|fresh: installs what is missing, or says what is and fails.
lessons_setup() {
    local -a want=("${BUILD_PACKAGES[@]}") missing=() sudo=()
    case "${1:-build}" in
        build) ;;
        test) want+=("${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}") ;;
        web) want=("${WEB_PACKAGES[@]}") ;;
        fresh) want=("${FRESH_PACKAGES[@]}") ;;
        *) echo "usage: scripts/setup.sh [build|test|web|fresh]" >&2; return 2 ;;
    esac
    mapfile -t missing < <(lessons_missing_packages "${want[@]}")
    ((${#missing[@]} == 0)) && return 0

    local why=""
    if ! command -v apt-get >/dev/null 2>&1; then
        why="apt-get was not found; these scripts are made for Debian 12 and 13"
    elif ((EUID != 0)); then
        if ! command -v sudo >/dev/null 2>&1; then
            why="you are not root and sudo is not installed"
        else
            sudo=(sudo)
            [[ -t 0 ]] || sudo+=(-n)   # no terminal to ask for a password on
        fi
    fi

    if [[ -z "$why" ]]; then
        echo "setup: installing missing packages: ${missing[*]}"
        if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q; then
            why="apt-get update failed (no network, or no right to install?)"
        elif ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
                apt-get install -y -q --no-install-recommends "${missing[@]}"; then
            why="apt-get install failed (see above; no network?)"
        else
            mapfile -t missing < <(lessons_missing_packages "${missing[@]}")
            ((${#missing[@]} == 0)) && return 0
            why="apt-get finished but these are still not installed"
        fi
    fi

    {
        echo "setup: cannot install the packages the lessons need: $why."
        echo "setup: missing: ${missing[*]}"
        echo "setup: install them by hand, then try again:"
        echo "    sudo apt-get update && sudo apt-get install --no-install-recommends ${missing[*]}"
    } >&2
    return 1
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -euo pipefail
    lessons_setup "$@"
fi
