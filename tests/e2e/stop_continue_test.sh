#!/bin/bash
# SIGTSTP from outside (as a job-control shell sends it) while DOCVIEW shows
# its list: the shell must get its terminal back as it was (line mode with
# echo, the normal screen, a visible cursor) while the program is stopped;
# SIGCONT takes the terminal again and draws the screen as it was, and the
# keys work on as before.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
prog="$(cd "$1" && pwd)/docview"
[[ -x "$prog" ]] || { echo "no $prog"; exit 1; }
e2e_require iconv stty

e2e_workdir pid
cd "$work" || exit 1
big5() { iconv -f UTF-8 -t BIG5; }
printf 'GUIDE    TXT         說明文件\r\nOTHER    TXT         另一個\r\n' | big5 >NDX.REF
for i in $(seq 1 30); do printf '第 %d 行\r\n' "$i"; done | big5 >GUIDE.TXT
printf 'other\r\n' >OTHER.TXT

# Waits until the program's state (ps) matches the pattern.
wait_state() {
  local want="$1" i
  for ((i = 0; i < 50; ++i)); do
    [[ "$(ps -o stat= -p "$(cat pid)")" == $want ]] && return 0
    sleep 0.1
  done
  e2e_fail "state $(ps -o stat= -p "$(cat pid)"), not $want"
}

# An interactive shell with job control, as the user has: the program runs
# as its foreground job (a group of its own, so that a stop stops it).
e2e_start PS1='$ ' bash --norc --noprofile --noediting -i
e2e_wait_for '$'
e2e_type "sh -c 'echo \$\$ >pid; exec \"\$0\"' '$prog'"
e2e_keys Enter
e2e_wait_for "索引檔:NDX.REF"
e2e_keys Down
sleep 0.3
before="$(e2e_screen_colour)"
tty="$(e2e_pane '#{pane_tty}')"
e2e_check '"$(stty -F "$tty")" == *-icanon*' "not in raw mode while running"

kill -TSTP "$(cat pid)"
wait_state 'T*'
sleep 0.2
mode="$(stty -F "$tty" -a)"
e2e_check '"$mode" != *-icanon* && "$mode" != *-echo\ *' "terminal left raw while stopped: $mode"
e2e_check '"$(e2e_pane "#{alternate_on} #{cursor_flag}")" == "0 1"' \
  "screen or cursor not given back while stopped: $(e2e_pane "#{alternate_on} #{cursor_flag}")"

# The shell's fg gives the terminal back to the job and continues it.
e2e_wait_for "Stopped"
e2e_type 'fg; echo "rc=$?"'
e2e_keys Enter
wait_state '[SR]*'
for ((i = 0; i < 30; ++i)); do
  [[ "$(e2e_screen_colour)" == "$before" ]] && break
  sleep 0.1
done
e2e_check '"$(e2e_pane "#{alternate_on}")" == 1' "not back on the alternate screen"
e2e_check '"$(e2e_screen_colour)" == "$before"' "the screen was not drawn as it was"
e2e_check '"$(e2e_pane "#{cursor_flag}")" == 0' "the cursor is shown again"
e2e_check '"$(stty -F "$tty")" == *-icanon*' "not in raw mode after SIGCONT"

# The keys work as before: the second entry, opened and left.
e2e_keys Enter
e2e_wait_for "檔名:OTHER.TXT"
e2e_keys q
e2e_wait_for "《索引檔結束》"
e2e_keys q
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=0*' "docview did not end with exit code 0"
echo "stop and continue: passed"
