# fish completion for inkpeek

set -l commands render info dump tree thumbnail view compare linearize sheet

# Our files and folders that may hold them.
function __fish_inkpeek_files
    for path in (commandline -ct)*
        if test -d $path
            echo $path/
        else if string match -qir '\.(kvr|kvrc|quad|vlp|vrx|cgats|it8|cie|ti1|ti2|ti3|txt)$' -- $path
            echo $path
        end
    end
end

complete -c inkpeek -f
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a render -d 'Draw previews to PNG, SVG or PDF'
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a info -d 'Print the title and summary line'
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a dump -d 'Print the display model as JSON'
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a tree -d 'Print the laid-out view tree'
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a thumbnail -d "Write a file manager's thumbnail"
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a view -d 'Show the preview in a window'
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a compare -d 'Compare two files'
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a linearize -d 'Write the next .quad from a measured wedge'
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -a sheet -d 'Draw a contact sheet'
complete -c inkpeek -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'
complete -c inkpeek -s h -l help -d 'Print help'

complete -c inkpeek -n "__fish_seen_subcommand_from $commands" -a '(__fish_inkpeek_files)'
complete -c inkpeek -n "__fish_seen_subcommand_from render compare sheet" -s o -l output -r -F -d 'The image to write'
complete -c inkpeek -n "__fish_seen_subcommand_from linearize" -s o -l output -r -F -d 'The corrected curve file'
complete -c inkpeek -n "__fish_seen_subcommand_from linearize" -l picture -r -F -d 'Draw what changes to an image'
complete -c inkpeek -n "__fish_seen_subcommand_from render compare linearize tree" -l size -x -a 760x540 -d "The preview's size in points"
complete -c inkpeek -n "__fish_seen_subcommand_from thumbnail" -s s -l size -x -a '128 256 512 1024' -d "The thumbnail's side in pixels"
complete -c inkpeek -n "__fish_seen_subcommand_from render compare linearize sheet" -l scale -x -d 'Pixels per point'
complete -c inkpeek -n "__fish_seen_subcommand_from render compare linearize" -l appearance -x -a 'light dark' -d 'Light or dark colours'
complete -c inkpeek -n "__fish_seen_subcommand_from render" -l format -x -a 'png svg pdf' -d 'The image format for several files'
complete -c inkpeek -n "__fish_seen_subcommand_from render" -s j -l jobs -x -d 'How many files to draw at once'
complete -c inkpeek -n "__fish_seen_subcommand_from render sheet" -s r -l recursive -d 'Take the files of folders within folders too'
complete -c inkpeek -n "__fish_seen_subcommand_from render sheet" -s q -l quiet -d 'Print nothing but errors'
complete -c inkpeek -n "__fish_seen_subcommand_from compare" -l json -d 'Print the comparison as JSON'
complete -c inkpeek -n "__fish_seen_subcommand_from linearize" -l json -d 'Print the report as JSON'
complete -c inkpeek -n "__fish_seen_subcommand_from sheet" -l paper -x -a 'a4 letter' -d 'The page size'
complete -c inkpeek -n "__fish_seen_subcommand_from sheet" -l columns -x -d 'Previews across a page'
