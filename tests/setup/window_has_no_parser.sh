#!/usr/bin/env bash
# Fails when the window's library or module holds the program's option parser:
# the window takes its settings already parsed.
#   window_has_no_parser.sh FILE...
set -euo pipefail
for file in "$@"; do
    symbols=$(nm -C "$file")
    if ! grep -q 'TForm1' <<< "$symbols"; then
        echo "$file: no symbol of the window: the check reads the wrong file" >&2
        exit 1
    fi
    parser=$(grep -E 'ParseCommandLine|QCommandLineParser' <<< "$symbols" || true)
    if [ -n "$parser" ]; then
        echo "$file holds the option parser:" >&2
        echo "$parser" >&2
        exit 1
    fi
done
echo "the window holds no option parser"
