#!/bin/bash
# batpanel on the real terminal: a menu from a Big5 menu file, chosen with
# letters, arrows and Enter, read by a shell ladder that branches on the
# exit code; the fatal message of a missing menu file; no terminal.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)/batpanel"
[[ -x "$bin" ]] || { echo "no $bin"; exit 1; }
e2e_require iconv

e2e_workdir
cd "$work" || exit 1

# The menu file, written as a DOS editor would leave it: Big5, CR LF.
iconv -f UTF-8 -t BIG5 <<'MNU' | sed 's/$/\r/' >DEMO.MNU
// 測試選單
CAPS=NO
COLOR=CYAN
MENU@H=20
MENU@V=5
MENU{
┌────────────────┐
│                                │
│(1)選項一 (2)選項二 (3)選項三   │
│(A)選項四 (B)選項五 (C)選項六   │
└────────────────┘
MENU}
MSGV 2
KEY 1 1 第一項
KEY 2 2 第二項
KEY 3 3 第三項
KEY A 10 第四項
KEY B 11 第五項
KEY C 12 第六項
MNU

# The batch file: the menu, then a ladder from the highest code down.
cat >ladder.sh <<SH
"$bin" demo.mnu "\$1"
rc=\$?
if [ \$rc -ge 12 ]; then echo "JOB-C rc=\$rc"
elif [ \$rc -ge 11 ]; then echo "JOB-B rc=\$rc"
elif [ \$rc -ge 10 ]; then echo "JOB-A rc=\$rc"
elif [ \$rc -ge 2 ]; then echo "JOB2 rc=\$rc"
elif [ \$rc -ge 1 ]; then echo "JOB1 rc=\$rc"
else echo "NONE rc=\$rc"
fi
sleep 30  # keep the pane alive (and unscrolled) while the test reads it
SH

# --- item 2 at the start, "a" then Enter --------------------------------------
e2e_start sh ladder.sh 2
e2e_wait_for "[Q 鍵結束]"
e2e_wait_for "第二項"
row5="$(e2e_row 5)"
e2e_check '"${row5:0:20}" == "$(printf "%19s" "")□"' "menu mark not at column 20 of row 5: $row5"
e2e_check '"$(e2e_cells "${row5%%"[Q"*}")" == 43' "quit mark not at column 44: $row5"
row6="$(e2e_row 6)"
e2e_check '"$(e2e_cells "${row6%%第二項*}")" == 21' "prompt of item 2 not at column 22 of row 6: $row6"
e2e_check '"$(e2e_pane "#{cursor_flag} #{alternate_on}")" == "0 0"' "cursor shown or screen switched"
e2e_type a
e2e_wait_for "第四項"
e2e_keys Enter
e2e_wait_for "JOB-A rc=10"
# The menu stays; the shell goes on at column 1 of the row below it.
e2e_check '"$(e2e_row 11)" == "JOB-A rc=10"' "ladder output not below the menu: $(e2e_row 11)"
e2e_check '"$(e2e_row 9)" == *"└"*' "menu not left on the screen"
e2e_stop

# --- arrows: Down from item 1, then Right: item 5 -----------------------------
e2e_start sh ladder.sh
e2e_wait_for "第一項"
e2e_keys Down
e2e_wait_for "第四項"
e2e_keys Right
e2e_wait_for "第五項"
e2e_keys Up
e2e_wait_for "第二項"
e2e_keys Enter
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *"JOB2 rc=2"*' "arrows and Enter: $(e2e_row 12)"
e2e_stop

# --- what one move writes: the two labels and the prompt, each in one piece --
# The terminal's cursor follows the text it is given: no placing between
# the characters of a label (Big5 characters are two cells everywhere).
e2e_start sh ladder.sh
e2e_wait_for "第一項"
e2e_record move.out
e2e_keys Right
e2e_wait_for "第二項"
sleep 0.2
e2e_record_end
move="$(tr -d '\000' <move.out)"
for text in "(1)選項一" "(2)選項二" "第二項"; do
  e2e_check '"$move" == *"$text"*' "a move did not write $text in one piece: $(printf %q "$move")"
done
e2e_stop

# --- Esc alone stays, Q leaves with 0 -------------------------------------------
e2e_start sh ladder.sh 6
e2e_wait_for "第六項"
e2e_keys Escape
sleep 0.3
e2e_check '"$(e2e_screen)" != *"rc="*' "Esc alone ended the menu"
e2e_type x
e2e_type q
e2e_wait_for "NONE rc=0"
e2e_stop

# --- typed Chinese chooses nothing: 十 (A4 51 in Big5) holds no "Q" -----------
e2e_start sh ladder.sh
e2e_wait_for "第一項"
e2e_type 十乙
sleep 0.3
e2e_check '"$(e2e_screen)" != *"rc="*' "a typed Chinese character ended the menu"
e2e_keys Enter
e2e_wait_for "JOB1 rc=1"
e2e_stop

# --- a menu file that cannot be opened -----------------------------------------
e2e_start sh -c '"$1" nosuch.mnu; echo "rc=$?"; sleep 30' sh "$bin"
e2e_wait_for "nosuch.mnu"
sleep 0.3  # time enough for a program that does not wait to end
e2e_check '"$(e2e_screen)" == *"檔檔:nosuch.mnu 查無此檔"*' "missing-file message: $(e2e_row 1)"
e2e_check '"$(e2e_screen)" != *"rc="*' "did not wait for a key"
e2e_type x
e2e_wait_for "rc=1"
e2e_stop

# --- no terminal: no choice, one line on standard error ------------------------
setsid -w "$bin" DEMO.MNU 2 </dev/null >out.txt 2>err.txt
rc=$?
[[ $rc == 0 ]] || { echo "FAIL: without a terminal the exit code is $rc"; exit 1; }
[[ $(wc -l <err.txt) == 1 && ! -s out.txt ]] || { echo "FAIL: without a terminal:"; cat err.txt out.txt; exit 1; }
echo "batpanel e2e: ok"
