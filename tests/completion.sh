#!/usr/bin/env bash
# The bash completion of lspreview: it offers every option that --help names, the values
# of --keys (after the keys typed so far), --format and --zoom, only folders where an
# option takes a folder, and skins (.lss, any letter case) and folders as arguments
# (bash adds the slash of a folder on the command line).
#   completion.sh PROGRAM COMPLETION_FILE
set -euo pipefail
program=$1
source "$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p skins/blue shots
touch skins/blue/blue.lss skins/RED.LSS skins/notes.txt skins/picture.png

failed=0
# complete WORDS...: what completing the last word offers, one per line, sorted
complete_line() {
  COMP_WORDS=(lspreview "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _lspreview
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}
expect() {
  local expected=$1
  shift
  local got
  got=$(complete_line "$@" | tr '\n' ' ')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: lspreview $* -> '$got', not '$expected'" >&2
    failed=1
  fi
}

# every option of --help, and no option that --help does not name
help_options=$("$program" --help | grep -oE '^ +(-[a-zA-Z?], )?--[a-z-]+' | grep -oE -- '--[a-z-]+' | sort -u | tr '\n' ' ')
expect "$help_options" --

expect "--check " --ch
expect "--gallery " --check --format text --ga
expect "json text " --check --format ''
expect "json " --format j
expect "down left menu red right up " --keys ''
expect "red,menu,red red,menu,right " --render out.png --keys red,menu,r
expect "left,down " --keys left,d
expect "1 2 3 4 5 6 7 8 " --zoom ''
expect "shots skins " --shots ''
expect "skins/blue " --gallery out skins/b
expect "skins/RED.LSS skins/blue " --check skins/
expect "skins/blue/blue.lss " skins/blue/
expect "" --jobs ''

[ "$failed" -eq 0 ] || exit 1
echo "ok: the completion of lspreview"
