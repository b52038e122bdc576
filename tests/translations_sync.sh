#!/usr/bin/env bash
# The catalogues are up to date with the sources: lupdate, run over the
# sources as `make translations` runs it, changes neither translations/*.ts.
#   translations_sync.sh SOURCE_DIR LUPDATE
set -euo pipefail
src=$1
lupdate=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$src"/translations/extremum_ru.ts "$src"/translations/extremum_en.ts "$scratch"/
cd "$src"
"$lupdate" -locations none -no-obsolete -no-ui-lines -I . core report widgets window cli \
    -ts "$scratch"/extremum_ru.ts "$scratch"/extremum_en.ts > /dev/null
status=0
for f in extremum_ru.ts extremum_en.ts; do
    if ! diff -u "translations/$f" "$scratch/$f"; then
        echo "translations/$f is not up to date with the sources:" \
            "run 'make translations' and translate what it marks unfinished" >&2
        status=1
    fi
done
exit $status
