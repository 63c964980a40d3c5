# bash completion for inkpeek                                -*- shell-script -*-

_inkpeek_files()
{
    _filedir '@(kvr|kvrc|quad|vlp|vrx|cgats|it8|cie|ti1|ti2|ti3|txt)'
}

_inkpeek()
{
    local cur prev words cword
    _init_completion || return

    local command="" positionals=0 i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -o | --output | --size | -s | --scale | --appearance | -j | --jobs | --format | --paper | --columns | --picture)
                ((i++)) ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                else
                    ((positionals++))
                fi
                ;;
        esac
    done

    case $prev in
        --appearance)
            COMPREPLY=($(compgen -W 'light dark' -- "$cur"))
            return ;;
        --format)
            COMPREPLY=($(compgen -W 'png svg pdf' -- "$cur"))
            return ;;
        --paper)
            COMPREPLY=($(compgen -W 'a4 letter' -- "$cur"))
            return ;;
        -s)
            COMPREPLY=($(compgen -W '128 256 512 1024' -- "$cur"))
            return ;;
        --size)
            if [[ $command == thumbnail ]]; then
                COMPREPLY=($(compgen -W '128 256 512 1024' -- "$cur"))
            else
                COMPREPLY=($(compgen -W '760x540' -- "$cur"))
            fi
            return ;;
        --scale | -j | --jobs | --columns)
            return ;;
        --picture)
            _filedir '@(png|svg|pdf)'
            return ;;
        -o | --output)
            case $command in
                sheet) _filedir '@(pdf|png)' ;;
                linearize) _filedir quad ;;
                render) _filedir '@(png|svg|pdf)' ;; # or a folder, which _filedir offers too
                *) _filedir '@(png|svg|pdf)' ;;
            esac
            return ;;
    esac

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W 'render info dump tree thumbnail view compare linearize sheet' -- "$cur"))
        fi
        return
    fi

    if [[ $cur == -* ]]; then
        local options='--help'
        case $command in
            render) options+=' --output --size --scale --appearance --recursive --quiet --jobs --format' ;;
            tree) options+=' --size' ;;
            thumbnail) options+=' --size' ;;
            compare) options+=' --json --output --size --scale --appearance' ;;
            linearize) options+=' --output --json --picture --size --scale --appearance' ;;
            sheet) options+=' --output --paper --columns --scale --recursive --quiet' ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    case $command in
        # INPUT, then the PNG to write.
        thumbnail)
            if ((positionals == 0)); then _inkpeek_files; else _filedir png; fi ;;
        info | dump | tree)
            ((positionals == 0)) && _inkpeek_files ;;
        view | compare)
            ((positionals < 2)) && _inkpeek_files ;;
        # The .quad, then the wedge.
        linearize)
            if ((positionals == 0)); then _filedir quad; elif ((positionals == 1)); then _inkpeek_files; fi ;;
        render | sheet)
            _inkpeek_files ;;
    esac
} &&
    complete -F _inkpeek inkpeek

# ex: filetype=sh
