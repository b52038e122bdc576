#!/usr/bin/env bash
# Fails when a program built on the core alone loads a GUI library of Qt.
#   core_links_no_gui.sh PROGRAM
set -euo pipefail
needed=$(ldd "$1")
if ! grep -q 'libQt6Core' <<< "$needed"; then
    echo "no Qt Core among the libraries of $1: the check reads the wrong program" >&2
    exit 1
fi
gui=$(grep -E 'libQt6(Gui|Widgets|Charts|OpenGL)' <<< "$needed" || true)
if [ -n "$gui" ]; then
    echo "the core pulls in GUI libraries:" >&2
    echo "$gui" >&2
    exit 1
fi
echo "core links Qt Core only"
