#!/bin/bash
# BIRTHIN on the real terminal: a whole birth typed into the form (a
# Chinese name under /N, a western year), the three chart files and exit
# code 0, the chart left readable on the shell's screen; then the chart
# redirected into a file as Big5 text, and an abandoned form with exit
# code 1.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bindir="$(cd "$1" && pwd)"
prog="$bindir/birthin"
[[ -x "$prog" ]] || { echo "no $prog"; exit 1; }
e2e_require iconv

e2e_workdir
cd "$work"
utf8() { iconv -f BIG5 -t UTF-8 "$1"; }

# 1. A woman 王小明, born 20 July 1995 at 08:00, typed as a western date.
e2e_start sh -c '"$1" /N; echo "rc=$?"; sleep 60' sh "$prog"
e2e_wait_for "請按各項代號輸入資料."
e2e_check '"$(e2e_pane "#{alternate_on}")" == 1' "the form is not on the alternate screen"
e2e_keys w e
e2e_type "王"
e2e_keys Enter
e2e_type "小明"
e2e_wait_for "小明"
e2e_keys d z
e2e_type 1995
e2e_type 7
e2e_keys Enter
e2e_type 2008
e2e_wait_for "西元1995年"
e2e_keys '~'
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=0*' "birthin did not end with exit code 0"
e2e_check '"$(e2e_pane "#{alternate_on}")" == 0' "the normal screen is not back"
e2e_check '"$(e2e_screen)" == *"【王小明 小姐】"*' "no chart heading on the screen"
e2e_check '"$(e2e_screen)" == *"│ 時柱: 甲 辰           [依節氣]│"*' "no hour pillar on the screen"
e2e_check '"$(e2e_screen)" == *"[陰女順行:6歲115天,判(零)6歲上運]"*' "no luck line on the screen"
# The box in bright white on cyan, the shell's line after it in its own
# colours.
heading="$(e2e_screen_colour | grep -F "【王小明 小姐】")"
e2e_check '"$heading" == *$'"'"'\e['"'"'*97*46m*' "the chart box is not bright white on cyan: $(printf %s "$heading" | od -c | head -3)"
e2e_check '"$(e2e_screen_colour | grep -F "rc=0")" != *46m*' "the colours were not reset after the chart box"
# Every line of the box, borders too, is 34 cells wide on the terminal.
box="$(e2e_screen | grep -e '^[┌│└]')"
e2e_check '"$(printf "%s\n" "$box" | wc -l)" == 8' "the chart box is not 8 lines: $box"
while IFS= read -r line; do
  e2e_check '"$(e2e_cells "$line ")" == 34' "chart line not 34 cells wide: $line"
done <<<"$box"

for f in _CNCALT0.DAT _CNCALT1.DAT _CNCALT2.DAT; do
  [[ -f $f ]] || e2e_fail "$f was not written"
done
expected0=$'姓名:王 小明  女\r\n\r國曆:84年   7月20日 8時\r\n\r農曆:84年   6月23日辰時\r\n'
e2e_check '"$(utf8 _CNCALT0.DAT; echo .)" == "$expected0."' "_CNCALT0.DAT differs: $(utf8 _CNCALT0.DAT | od -c | head -5)"
e2e_check '"$(utf8 _CNCALT1.DAT | head -1)" == $'"'"'王小明\r'"'"'' "_CNCALT1.DAT line 1"
e2e_check '"$(utf8 _CNCALT2.DAT | wc -l)" == 35' "_CNCALT2.DAT is not 35 lines"
e2e_check '"$(utf8 _CNCALT2.DAT | sed -n 20p)" == $'"'"'年柱:乙亥\r'"'"'' "_CNCALT2.DAT line 20"
e2e_check '"$(utf8 _CNCALT2.DAT | sed -n 4p)" == $'"'"'84\r'"'"'' "_CNCALT2.DAT line 4 (ROC year)"
ls "$work" | grep -q tmp && e2e_fail "a temporary file was left: $(ls "$work")"
e2e_stop

# 2. Standard output redirected: the chart goes there, Big5 with CR LF.
e2e_start sh -c '"$1" /ps2 > chart.txt; echo "rc=$?"; sleep 60' sh "$prog"
e2e_wait_for "請按各項代號輸入資料."
e2e_keys a z 84 Enter 3 Enter 15 23 '~'
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=0*' "redirected run did not end with exit code 0"
e2e_check '"$(utf8 chart.txt | head -1)" == $'"'"'【女命】\r'"'"'' "chart.txt heading: $(utf8 chart.txt | head -1 | od -c)"
e2e_check '"$(utf8 chart.txt | sed -n 4p)" == $'"'"'│農曆  84年   2月15日夜子時    │\r'"'"'' "chart.txt lunar line"
e2e_check '"$(utf8 _CNCALT2.DAT | sed -n 2p)" == $'"'"'2\r'"'"'' "preset sex not in the new _CNCALT2.DAT"
e2e_stop

# 3. Abandoned: exit code 1, the old files stay as they were.
before="$(cksum _CNCALT2.DAT)"
e2e_start sh -c '"$1"; echo "rc=$?"; sleep 60' sh "$prog"
e2e_wait_for "請按各項代號輸入資料."
e2e_keys /
e2e_wait_for "確定要放棄嗎?[y/N]"
e2e_keys y
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=1*' "abandoned form did not end with exit code 1"
e2e_check '"$(cksum _CNCALT2.DAT)" == "$before"' "an abandoned form changed _CNCALT2.DAT"

# 4. No terminal: one line on standard error, exit code 1.
out="$(setsid -w "$prog" </dev/null 2>&1 >/dev/null)"
rc=$?
[[ $rc == 1 ]] || e2e_fail "without a terminal the exit code is $rc"
[[ -n $out && $(printf '%s\n' "$out" | wc -l) == 1 ]] || e2e_fail "without a terminal: '$out'"

# 5. TERMGEN takes the new _CNCALT2.DAT as its TEXT file: 35 words, word k
#    being line k (its monitor trace lists them).
termgen="$bindir/termgen"
if [[ -x "$termgen" ]]; then
  printf 'DATA: data.dat //...bza[]\r\nTEXT: _CNCALT2.DAT\r\nTASK: task.lst\r\nMONITOR ON\r\n' > chart.map
  printf '0\r\n' > data.dat
  : > task.lst
  setsid -w "$termgen" chart.map </dev/null >trace.txt 2>/dev/null
  trace="$(iconv -f BIG5 -t UTF-8 trace.txt | tr -d '\r')"
  [[ $trace == *"文字串共有 35個。"* ]] || e2e_fail "termgen did not read 35 words: $trace"
  [[ $trace == *$'=>月柱:己卯\n'* ]] || e2e_fail "termgen did not read word 21: $trace"
fi
# 6. A year of three digits fills the ROC year field: the next digit is
#    the month's.  A man born 15 June 2015 (民國104) at 10:00.
e2e_start sh -c '"$1" /ps1 > chart.txt; echo "rc=$?"; sleep 60' sh "$prog"
e2e_wait_for "請按各項代號輸入資料."
e2e_keys a z
e2e_wait_for "請輸入民國 2~189年之間"
e2e_type 1046
e2e_keys Enter
e2e_wait_for "請輸入[國曆]的日期"
e2e_check '"$(e2e_screen)" == *"民國 104年"*" 6月"*' "three-digit year on the form: $(e2e_screen | grep 民國)"
e2e_type 1510
e2e_wait_for "10時"
e2e_keys '~'
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=0*' "three-digit year run did not end with exit code 0"
e2e_check '"$(utf8 chart.txt | sed -n 3p)" == $'"'"'│國曆 104年   6月15日10點      │\r'"'"'' "chart.txt Gregorian line: $(utf8 chart.txt | sed -n 3p)"
e2e_check '"$(utf8 chart.txt | sed -n 4p)" == $'"'"'│農曆 104年   4月29日巳時      │\r'"'"'' "chart.txt lunar line"
e2e_check '"$(utf8 _CNCALT2.DAT | sed -n 4p)" == $'"'"'104\r'"'"'' "_CNCALT2.DAT line 4 (ROC year)"
e2e_stop

# 7. A chart box that cannot be written (a full disk, a closed standard
#    output) fails the run: exit code 1 and a message, whatever the chart
#    files became.
for to in '>/dev/full' '>&-'; do
  [[ $to == '>/dev/full' && ! -w /dev/full ]] && continue
  e2e_start sh -c '"$1" /ps1 '"$to"' 2>box.err; echo "rc=$?"; sleep 60' sh "$prog"
  e2e_wait_for "請按各項代號輸入資料."
  e2e_keys '~'
  e2e_wait_for "rc="
  e2e_check '"$(e2e_screen)" == *rc=1*' "birthin $to did not end with exit code 1"
  e2e_check '"$(cat box.err)" == "birthin: "*' "birthin $to gave no message: $(cat box.err)"
  e2e_stop
done

echo "birthin test passed"
