#!/bin/bash
# The real terminal backend in tmux: colours, places, two-cell Big5 glyphs,
# control characters, key codes (arrows, a typed Chinese character, Esc),
# the field editor, the terminal restored after Ctrl-C, SIGTERM and SIGHUP,
# and a run without a terminal.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
demo="$1/termdemo"
[[ -x "$demo" ]] || { echo "no $demo"; exit 1; }

# --- screen and keys, then Ctrl-C ------------------------------------------
# The wrapper shell shows, after the demo ends, its exit code and the tty's
# modes, so the test sees what the demo left behind.
start_wrapped() {
  e2e_start sh -c 'trap : INT; "$1"; echo "rc=$?"; echo "modes: $(stty -a | tr " ;" "\n\n" | grep -x -e "-\{0,1\}icanon" -e "-\{0,1\}echo" | tr "\n" " ")"; echo AFTER; sleep 60' sh "$demo"
  e2e_wait_for READY
}
# After the demo ended: exit code 1, cooked mode with echo, cursor shown,
# normal screen, colours reset.  $1 names the way it was ended.
check_restored() {
  e2e_wait_for AFTER
  e2e_check '"$(e2e_screen)" == *rc=1*' "$1 did not end the demo with exit code 1"
  e2e_check '"$(e2e_screen)" == *"modes: icanon echo"*' "tty modes not restored after $1: $(e2e_screen | grep modes)"
  e2e_check '"$(e2e_pane "#{cursor_flag} #{alternate_on}")" == "1 0"' "cursor or screen not restored after $1"
  local after
  after="$(e2e_screen_colour | grep AFTER)"
  e2e_check '"$after" != *"[4"[0-7]m* && "$after" != *"[9"[0-7]m*' "colours not reset after $1: $(printf %q "$after")"
}
start_wrapped

e2e_check '"$(e2e_row 3)" == "    PROMPT"' "PROMPT not at column 5 of row 3"
e2e_check '"$(e2e_row 20)" == "$(printf "%69s" "")POS70"' "POS70 not at column 70 of row 20"
row6="$(e2e_row 6)"
e2e_check '"$(e2e_cells "${row6%%|*}")" == 22' "eleven Big5 characters did not take 22 cells: $row6"
e2e_check '"$row6" == 中文○*' "Chinese text not shown: $row6"
e2e_check '"$(e2e_row 8)" == "         A"' "A not at column 10 of row 8"
e2e_check '"$(e2e_row 9)" == "D         B"' "line feed, carriage return or backspace wrong: $(e2e_row 9)"

# Colours: white on red, yellow on blue, black on light grey, cyan screen.
colour_before() {  # the SGR parameters written right before TEXT on row N
  local line p seqs="" re=$'(\e\\[[0-9;]*m)$'
  line="$(e2e_screen_colour | sed -n "$1p")"
  p="${line%%"$2"*}"
  while [[ $p =~ $re ]]; do
    seqs="${BASH_REMATCH[1]}$seqs"
    p="${p%"${BASH_REMATCH[1]}"}"
  done
  printf '%s' "${seqs//$'\e'/}"
}
sgr3="$(colour_before 3 PROMPT)"
e2e_check '"$sgr3" == *97* && "$sgr3" == *41*' "PROMPT is not white on red: $sgr3"
sgr4="$(colour_before 4 YELLOW)"
e2e_check '"$sgr4" == *93* && "$sgr4" == *44*' "YELLOW is not yellow on blue: $sgr4"
sgr20="$(colour_before 20 POS70)"
e2e_check '"$sgr20" == *30* && "$sgr20" == *47*' "POS70 is not black on light grey: $sgr20"
e2e_check '"$(e2e_screen_colour | sed -n 3p)" == $'"'"'\e[46m'"'"'*' "screen not cleared to cyan"
e2e_check '"$(e2e_pane "#{cursor_flag} #{alternate_on}")" == "0 1"' "cursor not hidden or not on the alternate screen"

e2e_keys Up
e2e_type 中
e2e_keys Enter
e2e_keys BSpace
e2e_keys Escape
sleep 0.2
e2e_keys Left
e2e_keys PageDown
e2e_wait_for "00 51"
e2e_check '"$(e2e_row 14)" == "KEYS: 00 48 A4 A4 0D 08 1B 00 4B 00 51"' "key codes: $(e2e_row 14)"

e2e_keys C-c
check_restored Ctrl-C
e2e_stop

# --- SIGTERM and SIGHUP restore the terminal as well -------------------------
for sig in TERM HUP; do
  start_wrapped
  pid="$(e2e_row 12)"
  pid="${pid#READY }"
  e2e_check '"$pid" =~ ^[0-9]+$' "no process id after READY: $(e2e_row 12)"
  kill "-$sig" "$pid"
  check_restored "SIG$sig"
  e2e_stop
done

# --- keys typed before the program starts are kept (type-ahead) -------------
e2e_start sh -c 'sleep 1; exec "$1"' sh "$demo"
e2e_type xy
e2e_keys Enter
e2e_wait_for READY
e2e_wait_for "KEYS: 78 79 0D"  # Enter typed ahead is still Enter
e2e_keys q
e2e_check '"$(e2e_wait_exit)" == 0' "the demo did not end with exit code 0 after type-ahead"
e2e_stop

# --- no terminal: nothing waits, one line on standard error, exit code 1 -----
if command -v setsid >/dev/null 2>&1 && command -v timeout >/dev/null 2>&1; then
  rc=0 out="$(mktemp -d)"
  LC_ALL=C.UTF-8 timeout 20 setsid -w "$demo" </dev/null >"$out/notty.out" 2>"$out/notty.err" || rc=$?
  e2e_check '"$rc" == 1' "without a terminal the demo ended with $rc"
  e2e_check '"$(cat "$out/notty.out")" == "field 27 old"' "pause or field waited without a terminal: $(cat "$out/notty.out")"
  e2e_check '"$(cat "$out/notty.err")" == "termdemo: 沒有終端機，無法讀取按鍵"' "standard error: $(cat "$out/notty.err")"
  rm -rf "$out"
fi

# --- the field editor on the real terminal ---------------------------------
e2e_start "$demo" field
e2e_wait_for READY
# The field is drawn after READY, in a write of its own.
e2e_wait_row 16 "         old"
e2e_type 中
e2e_wait_row 16 "         中d"
e2e_keys BSpace
e2e_keys BSpace
e2e_wait_row 16 ""  # both cells of the character blank, and the next
e2e_type 文
e2e_keys Enter
e2e_wait_for RESULT
e2e_check '"$(e2e_row 18)" == "RESULT 0: A4 E5"' "edited value: $(e2e_row 18)"
e2e_check '"$(e2e_row 16)" == "         文"' "field after the edit: $(e2e_row 16)"
e2e_keys q
e2e_check '"$(e2e_wait_exit)" == 0' "the demo did not end with exit code 0"
echo "terminal test passed"
