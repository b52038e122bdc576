#!/usr/bin/env bash
# The README's table of options and exit statuses is the one make_cli_docs
# writes from the options the program declares: a changed option, range,
# default or exit status shows here until the README has the new table.
#   readme_options_test.sh README GENERATED
set -euo pipefail
readme=$1
generated=$2
start='<!-- Written by make_cli_docs'
end='<!-- end of make_cli_docs -->'
block=$(sed -n "\\|^$start|,\\|^$end|p" "$readme" | sed '1d;$d')
if [ -z "$block" ]; then
    echo "$readme has no table between '$start' and '$end'"
    exit 1
fi
if ! difference=$(diff <(printf '%s\n' "$block") "$generated"); then
    echo "$readme's table of options differs from $generated (the README's first):"
    echo "$difference"
    exit 1
fi
echo "the README's table of options is make_cli_docs's"
