# Sourced by the tests of the manual page and the completion.
# help_options PROGRAM: sets `help_names` to the option names (-h, --help,
# --run, ...) that `PROGRAM --help` lists. An option's line starts with two
# spaces and a dash; the lines that go on with its text are indented further.
help_options() {
    local help line column word
    help=$("$1" --help)
    help_names=()
    while IFS= read -r line; do
        [[ $line =~ ^\ \ (-.*)$ ]] || continue
        column=${BASH_REMATCH[1]%%  *}
        for word in ${column//,/ }; do
            if [[ $word =~ ^--?[A-Za-z][A-Za-z0-9-]*$ ]]; then
                help_names+=("$word")
            fi
        done
    done <<< "$help"
    if [ ${#help_names[@]} -eq 0 ]; then
        echo "no options found in the help of $1:"
        echo "$help"
        return 1
    fi
}
