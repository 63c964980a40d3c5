#!/usr/bin/env bash
# Completes inkpeek command lines through bash's own completion machinery
# (bash-completion's loader and _inkpeek, as an interactive shell calls it)
# and fish's, and checks the zsh function's syntax.
# Usage: shell-completion.sh SOURCE_DIR [installed]
# With "installed", the completions come from where the package put them,
# found the way the shells find them; otherwise from SOURCE_DIR/data.
set -euo pipefail

source_dir=$(realpath "$1")
installed=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A folder of our files and others, so that file names are filtered.
mkdir "$work/files" "$work/files/folder"
touch "$work/files/"{profile.kvr,ink.kvrc,curve.quad,process.vlp,printer.vrx,chart.cgats,CHART.IT8,target.ti1,target.ti2,notes.md,picture.png,song.ogg}

# bash: each line, the word being completed at its end, and the completions
# expected, sorted, joined with spaces.
cat >"$work/bash-cases" <<'CASES'
inkpeek re|render
inkpeek |compare dump info linearize render sheet thumbnail tree view
inkpeek --v|--version
inkpeek render --app|--appearance
inkpeek render --appearance |dark light
inkpeek render -o x/ --format |pdf png svg
inkpeek compare a.kvr b.kvr --appearance d|dark
inkpeek sheet --pa|--paper
inkpeek sheet --paper |a4 letter
inkpeek thumbnail -s |1024 128 256 512
inkpeek info |CHART.IT8 chart.cgats curve.quad folder ink.kvrc printer.vrx process.vlp profile.kvr target.ti1 target.ti2
inkpeek info p|printer.vrx process.vlp profile.kvr
inkpeek info profile.kvr |
inkpeek thumbnail profile.kvr |folder picture.png
inkpeek render profile.kvr -o |folder picture.png
inkpeek render --size |760x540
inkpeek dump --|--help
inkpeek linearize |curve.quad folder
inkpeek linearize curve.quad |CHART.IT8 chart.cgats curve.quad folder ink.kvrc printer.vrx process.vlp profile.kvr target.ti1 target.ti2
inkpeek linearize curve.quad chart.cgats -o x.quad --pic|--picture
inkpeek linearize curve.quad chart.cgats --picture |folder picture.png
CASES

cat >"$work/complete.bash" <<'SCRIPT'
set -uo pipefail
source /usr/share/bash-completion/bash_completion
if [[ $1 == installed ]]; then
    # What an interactive shell does on the first Tab after "inkpeek".
    _completion_loader inkpeek
else
    source "$1"
fi
registration=$(complete -p inkpeek 2>/dev/null) || { echo "NO-COMPLETION"; exit; }
function=$(sed -n 's/.*-F \([^ ]*\) .*/\1/p' <<<"$registration")
while IFS='|' read -r line expected; do
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function" inkpeek "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ')
    printf '%s|%s|%s\n' "$line" "${expected}" "${got% }"
done
SCRIPT
if [[ $installed == installed ]]; then
    completion=installed
else
    completion=$source_dir/data/completions/inkpeek.bash
fi
(cd "$work/files" && bash "$work/complete.bash" "$completion" <"$work/bash-cases") >"$work/bash-results"
grep -qx NO-COMPLETION "$work/bash-results" && fail "bash finds no completion for inkpeek"
while IFS='|' read -r line expected got; do
    [[ $got == "$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')" ]] \
        || fail "bash completes '$line' to '$got', not '$expected'"
done < <(grep -v '^NO-COMPLETION$' "$work/bash-results")

# fish, where it is installed: the same first two questions.
if command -v fish >/dev/null; then
    if [[ $installed == installed ]]; then
        load=""
    else
        load="source $source_dir/data/completions/inkpeek.fish;"
    fi
    got=$(cd "$work/files" && HOME=$work XDG_CONFIG_HOME=$work fish -c \
        "$load complete -C 'inkpeek re'; complete -C 'inkpeek render --app'; complete -C 'inkpeek info p'" | cut -f1 | tr '\n' ' ')
    [[ $got == "render --appearance printer.vrx process.vlp profile.kvr " ]] || fail "fish completes: $got"
fi
# zsh, where it is installed: the function parses.
if command -v zsh >/dev/null; then
    if [[ $installed == installed ]]; then
        zsh_function=/usr/share/zsh/vendor-completions/_inkpeek
    else
        zsh_function=$source_dir/data/completions/_inkpeek
    fi
    zsh -n "$zsh_function" || fail "zsh cannot read $zsh_function"
fi

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "shell completion: all checks passed"
