#!/bin/bash
# keypick on the real terminal: a one-key question written inline after a
# shell's output, answered with a key, the arrows and the mouse (an xterm
# SGR report), read by a shell ladder; the help box; no terminal.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)/keypick"
[[ -x "$bin" ]] || { echo "no $bin"; exit 1; }

e2e_workdir
cd "$work" || exit 1

# The batch file: a small menu, the question, a ladder from the top down.
cat >ladder.sh <<SH
echo "(1)第一項"
echo "(2)第二項"
echo "(0)結束"
"$bin" 任選其一: 1 2 0 "\$@"
rc=\$?
if [ \$rc -ge 3 ]; then echo "JOB0 rc=\$rc"
elif [ \$rc -ge 2 ]; then echo "JOB2 rc=\$rc"
elif [ \$rc -ge 1 ]; then echo "JOB1 rc=\$rc"
else echo "NONE rc=\$rc"
fi
sleep 30  # keep the pane alive (and unscrolled) while the test reads it
SH

# --- a typed key ----------------------------------------------------------------
e2e_start sh ladder.sh
e2e_wait_row 4 "任選其一:[1][2][0]"
e2e_check '"$(e2e_row 1)" == "(1)第一項"' "the shell's lines were not kept: $(e2e_row 1)"
e2e_check '"$(e2e_pane "#{alternate_on}")" == 0' "the screen was switched"
e2e_type 0
e2e_wait_for "rc="
e2e_check '"$(e2e_row 5)" == "JOB0 rc=3"' "key 0: $(e2e_row 5)"
e2e_check '"$(e2e_row 4)" == "任選其一:[1][2][0]"' "the question was not left in place"
e2e_stop

# --- a typed Chinese character answers nothing (乙 is A4 41 in Big5) --------------
e2e_start sh -c '"$1" 選: a b; echo "rc=$?"; sleep 30' sh "$bin"
e2e_wait_for "選:[A][B]"
e2e_type 乙
sleep 0.3
e2e_check '"$(e2e_screen)" != *"rc="*' "a typed Chinese character chose a key"
e2e_type b
e2e_wait_for "rc="
e2e_check '"$(e2e_row 2)" == "rc=2"' "b after the Chinese character: $(e2e_row 2)"
e2e_stop

# --- the arrows and Enter ---------------------------------------------------------
e2e_start sh ladder.sh
e2e_wait_row 4 "任選其一:[1][2][0]"
e2e_keys Right Right Left Enter
e2e_wait_for "rc="
e2e_check '"$(e2e_row 5)" == "JOB2 rc=2"' "Right Right Left Enter: $(e2e_row 5)"
e2e_stop

# --- the mouse: a click chooses, a move of ten columns steps ---------------------
# Boxes start at column 10 of row 4.  SGR reports: "ESC [ < b ; col ; row M".
e2e_start sh ladder.sh /B
e2e_wait_row 4 "任選其一:[1][2][0]"
sleep 0.2
e2e_type $'\e[<0;10;4M'
e2e_wait_for "rc="
e2e_check '"$(e2e_row 5)" == "JOB1 rc=1"' "left click: $(e2e_row 5)"
e2e_stop

e2e_start sh ladder.sh
e2e_wait_row 4 "任選其一:[1][2][0]"
sleep 0.2
e2e_type $'\e[<35;10;4M'
e2e_type $'\e[<35;20;4M'
e2e_type $'\e[<35;30;4M'
e2e_type $'\e[<0;30;4M'
e2e_wait_for "rc="
e2e_check '"$(e2e_row 5)" == "JOB0 rc=3"' "two steps then a click: $(e2e_row 5)"
e2e_stop

# --- a terminal taller than 25 rows, the cursor below row 25 -------------------------
e2e_start sh -c 'until [ "$(stty size)" = "40 80" ]; do sleep 0.1; done; seq 1 30; "$1" 請選擇: y n; echo "rc=$?"; sleep 30' sh "$bin"
_e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 40
e2e_wait_for "請選擇:[Y][N]"
e2e_check '"$(e2e_row 30)" == 30 && "$(e2e_row 31)" == "請選擇:[Y][N]"' "not written at the cursor: $(e2e_screen | sed -n 24,32p)"
e2e_type n
e2e_wait_for "rc="
e2e_check '"$(e2e_row 32)" == "rc=2"' "line end after the question: $(e2e_row 32)"
e2e_stop

# --- any-key mode ---------------------------------------------------------------------
e2e_start sh -c '"$1"; echo "rc=$?"; sleep 30' sh "$bin"
e2e_wait_for "[任按一鍵]"
e2e_type z
e2e_wait_for "rc="
e2e_check '"$(e2e_row 1)" == "[任按一鍵]" && "$(e2e_row 2)" == "rc=0"' "any key: $(e2e_screen | head -3)"
e2e_stop

# --- the help box on standard error ---------------------------------------------------
"$bin" /? >out.txt 2>err.txt
rc=$?
[[ $rc == 1 ]] || { echo "FAIL: /? gave exit code $rc"; exit 1; }
help="$(iconv -f BIG5 -t UTF-8 <err.txt 2>/dev/null || cat err.txt)"
[[ ! -s out.txt && $help == *簡單選項系統* && $help == *"if errorlevel 3 goto JOB0"* ]] ||
  { echo "FAIL: help box:"; echo "$help"; exit 1; }
[[ $(wc -l <err.txt) == 22 ]] || { echo "FAIL: help box is not 22 lines"; exit 1; }

# --- no terminal: no choice, one line on standard error ------------------------------
setsid -w "$bin" question 1 2 </dev/null >out.txt 2>err.txt
rc=$?
[[ $rc == 0 ]] || { echo "FAIL: without a terminal the exit code is $rc"; exit 1; }
[[ $(wc -l <err.txt) == 1 && ! -s out.txt ]] || { echo "FAIL: without a terminal:"; cat err.txt out.txt; exit 1; }
echo "keypick e2e: ok"
