#!/bin/bash
# A terminal that cannot place its cursor (TERM=dumb): each full-screen
# program says so in one line and ends with its code for no terminal (1
# for BIRTHIN and DOCVIEW, 0, no choice, for BATPANEL and KEYPICK), without
# a colour or cursor code on the screen; --help still answers as plain text.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)"
e2e_workdir
cd "$work" || exit 1

for run in "birthin:1" "docview:1" "batpanel DEMO.MNU:0" "keypick 問: 1 2:0"; do
  cmd=${run%:*} want=${run##*:}
  # The wrapper waits a moment, so that the recording has begun.
  e2e_start TERM=dumb sh -c "sleep 0.5; \"$bin\"/$cmd 2>err.txt; echo \"rc=\$?\"; sleep 30"
  e2e_record "$work/tty.bytes"
  e2e_wait_for "rc="
  e2e_record_end
  e2e_check '"$(e2e_screen)" == *"rc=$want"*' "$cmd under TERM=dumb: not exit code $want"
  e2e_check '"$(wc -l <err.txt)" == 1' "$cmd under TERM=dumb: not one line: $(cat err.txt)"
  e2e_check '"$(cat err.txt)" == *"需要能定位游標的全螢幕終端機 (TERM=dumb)"*' "$cmd: the line says: $(cat err.txt)"
  e2e_check '-s tty.bytes' "$cmd: nothing recorded"
  LC_ALL=C grep -q $'\e' tty.bytes && e2e_fail "$cmd under TERM=dumb wrote control sequences: $(od -c tty.bytes | head -3)"
done
TERM=dumb "$bin/batpanel" --help >help.txt || e2e_fail "batpanel --help under TERM=dumb failed"
LC_ALL=C grep -q $'\e' help.txt && e2e_fail "the help carries control sequences under TERM=dumb"
echo "TERM=dumb: passed"
