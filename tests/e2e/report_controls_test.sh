#!/bin/bash
# A report shown on the terminal: a script's text and a chart word holding
# escape sequences (the window title, a clear screen) and a TASK entry whose
# name holds one must not steer the terminal; the control bytes show as
# blanks.  The same report redirected keeps every byte.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)/termgen"
[[ -x "$bin" ]] || { echo "no $bin"; exit 1; }

e2e_workdir
cd "$work" || exit 1

printf 'DATA: D.DAT\r\nTEXT: W.TXT\r\nTASK: R.TSK\r\n' >R.MAP
printf '1\r\n' >D.DAT
# Word 0 sets the window title when printed raw ('z' prints it).
printf '\033]2;WORDTITLE\007\r\n' >W.TXT
printf 'R.SCR r\r\n\033]2;NAMETITLE\007.SCR r\r\n' >R.TSK
# Line 1: text that clears the screen; line 2: word 0.
{ printf '1x0  0  %36s*\033[2J\033[Hline one\r\n' ''
  printf '1z0  0  %36s*\r\n' ''; } >R.SCR

e2e_start sh -c 'echo KEEP; "$1" R.MAP; echo "rc=$?"; sleep 30' sh "$bin"
e2e_wait_for "rc="
e2e_check '"$(e2e_row 1)" == "KEEP"' "the screen was cleared: $(e2e_row 1)"
title="$(e2e_pane '#{pane_title}')"
e2e_check '"$title" != *TITLE*' "the window title was set: $title"
e2e_check '"$(e2e_screen)" == *" [2J [Hline one"*' "the report line: $(e2e_screen)"
e2e_check '"$(e2e_screen)" == *" ]2;WORDTITLE"*' "the word: $(e2e_screen)"
e2e_check '"$(e2e_screen)" == *"無法開啟腳本檔  ]2;NAMETITLE .SCR"*' \
  "the message: $(e2e_screen)"
e2e_check '"$(e2e_screen)" == *"rc=1"*' "the missing script did not fail the run"
e2e_stop

# Redirected, the report keeps the bytes the scripts wrote.
"$bin" R.MAP >report.out 2>/dev/null </dev/null
printf '\033[2J\033[Hline one\r\n\033]2;WORDTITLE\007\r\n' >expected.out
cmp report.out expected.out || { od -c report.out; echo "FAIL: redirected report bytes"; exit 1; }
echo "report controls: passed"
