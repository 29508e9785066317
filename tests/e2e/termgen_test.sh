#!/bin/bash
# termgen as a batch file runs it: a MAP file, a DATA file, a chart TEXT
# file and a TASK file of several scripts, the report redirected into a
# file and compared byte for byte; the exit codes of a run, of the usage
# screen and of a missing MAP file; then, in tmux, the usage screen and the
# monitor mode's key pauses on a real terminal.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
bin="$(cd "$1" && pwd)/termgen"
src="$(cd "$2" && pwd)"
[[ -x "$bin" ]] || { echo "no $bin"; exit 1; }
e2e_require iconv setsid

e2e_workdir
cd "$work" || exit 1
# The society's texts of a settings file of this test's own.
export CHARTSUITE_HOME="$work"
printf 'BANNER=青巖學會02-27001234\n' >"$work/settings"
fail() { echo "FAIL: $*"; exit 1; }
big5() { iconv -f UTF-8 -t BIG5; }
dos() { sed 's/$/\r/'; }

# A statement line: count, six groups of seven columns, a blank, the mark in
# column 45 and the text.
line() {  # line COUNT "GROUPS" MARK TEXT
  printf '%s%-43s%s%s\r\n' "$1" "$2" "$3" "$4"
}

dos >REPORT.MAP <<'EOF'
DATA: CHART.DAT //...bza[]
TEXT: _CNCALT2.DAT //...
TASK: REPORT.TSK //...
MONITOR OFF
EOF
# Cells 1..8: 甲子 丙寅 戊辰 庚午; cell 2689: two passes.
{ printf '0\r\n1\r\n1\r\n3\r\n3\r\n5\r\n5\r\n7\r\n7\r\n'
  for ((k = 9; k < 2689; k++)); do printf '0\r\n'; done
  printf '2\r\n'; } >CHART.DAT
printf '男 王小明 1 80 5 12 7\r\n' | big5 >_CNCALT2.DAT
printf 'HEAD.SCR head\r\nBODY.SCR body\r\n' >REPORT.TSK
{ printf '/ header, first pass only\r\n'
  line 2 "NQ880  K99    " " " ""
  line 1 "z1  0  " "*" "：" 
  printf 'L0099\r\n'; } | big5 >HEAD.SCR
{ line 2 "p1  1  p2  2  " " " "年柱"
  line 2 "l5  1  pQ903  " "*" ""
  line 2 "x1003  D100901" "!" "year"
  line 2 "AQ9899 Z      " "*" "" ; } | big5 >BODY.SCR

setsid -w "$bin" REPORT.MAP >report.out 2>errors.out </dev/null
rc=$?
[[ $rc == 0 ]] || fail "exit code $rc"
[[ ! -s errors.out ]] || fail "messages: $(cat errors.out)"
# The society's banner line, as the suite's settings file gives it.
banner_utf8="$(sed -n 's/^BANNER=//p' "$CHARTSUITE_HOME/settings")"
[[ -n "$banner_utf8" ]] || fail "banner setting not found"
banner="$(printf '%s' "$banner_utf8" | big5)"
blen=$(printf '%s' "$banner" | wc -c)
{ printf '王小明：\r\n年柱甲子七殺\r\nyear81\f\r\n' | big5
  printf '年柱甲子七殺\r\n' | big5
  printf 'year%s%*s%s\f\r\n' "$banner" $((60 - 4 - blen)) '' "$banner"
} >expected.out
cmp report.out expected.out || { od -c report.out | head -20; fail "report bytes differ"; }

# A report that cannot be written (a full disk) ends with a message and exit
# code 1, not with the exit code of a finished run.
if [[ -w /dev/full ]]; then
  LC_ALL=C.UTF-8 setsid -w "$bin" REPORT.MAP >/dev/full 2>full.err </dev/null
  [[ $? == 1 ]] || fail "exit code of a report that could not be written"
  grep -q '報表無法寫到標準輸出' full.err || fail "no message for the unwritten report"
fi

# The usage screen without a terminal goes to standard output; exit 1.
setsid -w "$bin" >usage.out 2>&1 </dev/null
[[ $? == 1 ]] || fail "usage exit code"
iconv -f BIG5 -t UTF-8 usage.out | grep -q '八字/斗數術語解譯器' || fail "usage text"

# A MAP file that cannot be opened: a message and exit code 1.
LC_ALL=C.UTF-8 setsid -w "$bin" NONE.MAP >none.out 2>none.err </dev/null
[[ $? == 1 ]] || fail "missing MAP exit code"
grep -q 'termgen: --> 檔檔:NONE.MAP 查無此檔' none.err || fail "missing MAP message"

# On a real terminal.
command -v tmux >/dev/null || { echo "tmux not installed: terminal part skipped"; exit 0; }
# (The shell stays a while, so that the pane is seen as the program left it.)
e2e_start sh -c "\"$bin\"; echo \$? >usage.rc; sleep 30"
for ((i = 0; i < 40; i++)); do [[ -s usage.rc ]] && break; sleep 0.25; done
[[ "$(cat usage.rc)" == 1 ]] || e2e_fail "usage exit code on a terminal"
[[ -z "$(e2e_row 1)" ]] || e2e_fail "row 1 is empty"
e2e_row 2 | grep -q '^╭─' || e2e_fail "box from row 2"
e2e_row 3 | grep -q '八字/斗數術語解譯器' || e2e_fail "title in row 3"
row9="$(e2e_row 9)"
[[ "$row9" == "$(printf '%29s' '')$banner_utf8"* ]] || e2e_fail "banner at column 30 of row 9"
e2e_stop

sed -i 's/MONITOR OFF/MONITOR ON/' REPORT.MAP
# Monitor mode: the loading traces go to standard output, the TASK trace to
# the error stream, and a key pause follows the words, each task and the
# loop line.  Keys are pressed while a pause prompt shows, until the end.
answer_pauses() {  # answer_pauses UNTIL_TEXT: stop when UNTIL_TEXT shows
  for ((i = 0; i < 80; i++)); do
    [[ -n "$1" ]] && e2e_screen | grep -qF -- "$1" && return 0
    [[ "$(e2e_pane '#{pane_dead}')" == 1 ]] && return 0
    e2e_screen | grep -q '任按一鍵' && e2e_keys x
    sleep 0.25
  done
}
# First with standard output on the terminal: the traces show there.
e2e_start sh -c "\"$bin\" REPORT.MAP 2>mon.err"
answer_pauses "loop=0count=2"
e2e_wait_for "loop=0count=2"
e2e_keys x
rc="$(e2e_wait_exit 30)"
[[ "$rc" == 0 ]] || e2e_fail "monitor run exit code: $rc"
e2e_stop
# (The error stream is in the locale's character set: UTF-8 in the pane.)
grep -q '派工檔:HEAD.SCR 其他:head' mon.err || fail "TASK trace"
grep -q 'Map file been read_in OK!' mon.err && fail "loading trace on the error stream"

# Then with standard output redirected: the traces lead the report.
e2e_start sh -c "\"$bin\" REPORT.MAP >mon.out 2>mon.err"
answer_pauses ""
rc="$(e2e_wait_exit 30)"
[[ "$rc" == 0 ]] || e2e_fail "redirected monitor run exit code: $rc"
e2e_stop
{ printf 'Map file been read_in OK!\r\n'
  for w in 男 王小明 1 80 5 12 7; do printf '=>%s\r\n' "$w"; done
  printf '文字串共有 7個。\r\nloop=0count=2' ; } | big5 >mon.expected
cat expected.out >>mon.expected
cmp mon.out mon.expected || { od -c mon.out | head -20; fail "monitor run report"; }
[[ "$(wc -l <mon.err)" == 2 ]] || fail "two TASK trace lines: $(cat mon.err)"

# Standard error on the terminal: each TASK trace is a line of its own and
# the pause after it comes on the next row, not over it.
e2e_start sh -c "\"$bin\" REPORT.MAP >mon.out"
e2e_wait_for '任按一鍵'  # after the words
e2e_keys x
e2e_wait_row 2 '任按一鍵..'
e2e_check '"$(e2e_row 1)" == "派工檔:HEAD.SCR 其他:head"' "TASK trace overwritten: $(e2e_row 1)"
e2e_keys x
e2e_wait_row 3 '任按一鍵..'
e2e_check '"$(e2e_row 2)" == "派工檔:BODY.SCR 其他:body"' "second TASK trace: $(e2e_row 2)"
answer_pauses ""
rc="$(e2e_wait_exit 30)"
[[ "$rc" == 0 ]] || e2e_fail "monitor run with the error stream on the terminal: $rc"
e2e_stop
echo "termgen e2e ok"
