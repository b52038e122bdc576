#!/usr/bin/env bash
# Installs what building, running and testing the program needs, from Debian's
# packages. As root it installs what is missing; as another user it names it.
set -euo pipefail

packages=(
    g++ make cmake
    qt6-base-dev qt6-charts-dev qt6-qpa-plugins
    libgtest-dev libbenchmark-dev
    fonts-liberation fonts-dejavu-core
    xvfb xauth libxcb1-dev
    clang libclang-rt-14-dev valgrind
    dpkg-dev file lintian appstream desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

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
