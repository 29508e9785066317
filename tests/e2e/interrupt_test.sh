#!/bin/bash
# Ctrl-C while a program waits for a key: batpanel and keypick, whose exit
# code is the user's choice, end with 0 (the code no choice has, so that a
# shell ladder cannot take the interrupt for its first item); the other
# programs end with 1.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)"
e2e_require iconv

e2e_workdir
cd "$work" || exit 1

iconv -f UTF-8 -t BIG5 <<'MNU' | sed 's/$/\r/' >DEMO.MNU
MENU@H=10
MENU@V=5
MENU{
│(1)一 (2)二│
MENU}
KEY 1 1 第一項
KEY 2 2 第二項
MNU
printf 'A        TXT         甲\r\n' | iconv -f UTF-8 -t BIG5 >NDX.REF
printf 'text\r\n' >A.TXT

# interrupted WANT TEXT PROGRAM [ARG...]: starts the program, waits for
# TEXT on the screen, sends Ctrl-C and checks the exit code.
interrupted() {
  local want="$1" text="$2" rc
  shift 2
  e2e_start "$@"
  e2e_wait_for "$text"
  e2e_keys C-c
  rc="$(e2e_wait_exit)"
  e2e_check '"$rc" == "$want"' "Ctrl-C in $(basename "$1"): exit code $rc, not $want"
  e2e_check '"$(e2e_pane "#{alternate_on}")" == 0' "$(basename "$1") left the alternate screen on"
  e2e_stop
}

interrupted 0 "[1][2]" "$bin/keypick" 選一: 1 2
interrupted 0 "[任按一鍵]" "$bin/keypick"
interrupted 0 "第一項" "$bin/batpanel" DEMO.MNU
interrupted 1 "索引" "$bin/docview"
interrupted 1 "放棄" "$bin/birthin"
echo "Ctrl-C exit codes as expected"
