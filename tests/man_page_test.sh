#!/usr/bin/env bash
# The manual page: man formats it without a warning (with the command lintian
# uses), it has the sections of a program's page, and it lists every option
# that the program's --help lists, spelt with the ASCII hyphen-minus that a
# shell takes.
#   man_page_test.sh MANUAL_PAGE PROGRAM
set -euo pipefail
page=$1
program=$2
# shellcheck source=tests/help_options.sh
source "$(dirname "$0")/help_options.sh"

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)
if [ -n "$warnings" ]; then
    echo "man warns about $page:"
    echo "$warnings"
    exit 1
fi
whatis=$(lexgrog "$page") || { echo "lexgrog finds no whatis line: $whatis"; exit 1; }

# Formatted with a plain '-' as the typographic hyphen (after .TH, which
# maps it back), so that only what the page escapes as \- reads as '-'; no
# word is hyphenated at a line's end.
strict=$(mktemp)
trap 'rm -f "$strict"' EXIT
sed '/^\.TH /a .char - \\[u2010]' "$page" > "$strict"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANROFFOPT=-rHY=0 man -E UTF-8 -l "$strict")

for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
    grep -qx "$section" <<< "$text" || { echo "no section $section in $page"; exit 1; }
done
help_options "$program"
for name in "${help_names[@]}"; do
    grep -qE -- "(^|[^-A-Za-z0-9])$name([^-A-Za-z0-9]|$)" <<< "$text" ||
        { echo "$page does not list $name"; echo "$text"; exit 1; }
done
flat=$(tr -s ' \n' '  ' <<< "$text")
# Written as a manual, not as the help: "Show the help and exit", not "Shows this help.".
for phrase in 'Show the help, with the ranges of the settings, and exit.' 'Show the program'"'"'s version and exit.'; do
    grep -qF -- "$phrase" <<< "$flat" || { echo "$page does not say: $phrase"; exit 1; }
done
if grep -qF 'Shows this help' <<< "$text"; then
    echo "$page copies the help's wording"
    exit 1
fi
# Every exit status the help lists, in the section EXIT STATUS.
statuses=$(sed -n '/^EXIT STATUS$/,/^EXAMPLES$/p' <<< "$text")
help_statuses=$("$program" --help --language en | sed -n '/^Exit status:$/,$p' | grep -oE '^  [0-9]+' | tr -d ' ')
[ -n "$help_statuses" ] || { echo "the help lists no exit status"; exit 1; }
for status in $help_statuses; do
    grep -qE "^       $status +[A-Z]" <<< "$statuses" || { echo "$page does not explain exit status $status"; exit 1; }
done
echo "the manual page lists all ${#help_names[@]} names of the help's options"
