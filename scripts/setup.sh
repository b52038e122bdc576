#!/usr/bin/env bash
# Installs what building, running and testing the program needs, from Debian's
# packages. As root it installs what is missing; as another user it names it
# and fails.
#   scripts/setup.sh [EXTRA_PACKAGE...]
# Extra packages (a tool that one script alone uses) are checked the same way.
set -euo pipefail

packages=(
    # The compiler and the build.
    g++ make cmake
    # Qt: widgets and the test module (qt6-base-dev), charts, whose CMake
    # package looks for Qt's OpenGL modules (libqt6opengl6-dev), SVG, and the
    # platform plugins (xcb for a window on X, wayland, which the start-up
    # checks are tested against too).
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-qpa-plugins qt6-wayland
    # The catalogues: lupdate and lrelease, CMake's LinguistTools (qt6-tools-dev), Qt's own Russian.
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    # The test suite and the benchmarks.
    libgtest-dev libgmock-dev libbenchmark-dev
    # Exact rational arithmetic (GMP's C++ interface) for the tests of the
    # least squares; the program itself does not use it.
    libgmp-dev
    # The window tests and the start-up benchmark run an X server of their own
    # and talk to it through libxcb.
    xvfb libxcb1-dev
    # The end-to-end tests under a window manager: openbox frames the window,
    # xdotool presses its keys.
    openbox xdotool
    # Arial's metric stand-in for the window's layout, and a fallback.
    fonts-liberation fonts-dejavu-core
    # The locale sources and character maps from which a test compiles a
    # locale with a multi-byte decimal point (localedef).
    locales
    # The fuzz targets (clang with libFuzzer and the sanitizer runtimes) and
    # the memcheck run.
    clang libclang-rt-14-dev valgrind
    # The Debian package (dpkg-shlibdeps computes its dependencies) and its checks.
    dpkg-dev file lintian appstream desktop-file-utils
    # The manual page's and the bash completion's tests: man, groff and bash-completion.
    man-db groff-base bash-completion
    # The protocol's check reads JSON strictly (nlohmann's SAX parser, which
    # refuses a repeated key), a page as a browser would (Gumbo, an HTML5
    # parser) and a PDF's text and metadata (poppler's C++ library); pkg-config
    # finds them.
    pkg-config nlohmann-json3-dev libgumbo-dev libpoppler-cpp-dev
    # The printed report's tests read its PDF back (pdftotext, pdfinfo).
    poppler-utils
    # The test that an installed or copied program opens nothing under the
    # build tree watches its file calls.
    strace
)
packages+=("$@")

# Sets `missing` to the packages that are not installed. Names must be real
# packages, not virtual ones, or they never count as installed.
find_missing() {
    # One query for all: "NAME STATUS" per known package; unknown ones only on stderr.
    local status name state p
    status=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2> /dev/null || true)
    local -A installed=()
    while read -r name state; do
        if [ "$state" = ii ]; then
            installed[$name]=1
        fi
    done <<< "$status"
    missing=()
    for p in "${packages[@]}"; do
        [ -n "${installed[$p]:-}" ] || missing+=("$p")
    done
}

find_missing
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

find_missing
if [ ${#missing[@]} -ne 0 ]; then
    echo "Still not installed after apt-get: ${missing[*]}" >&2
    exit 1
fi
