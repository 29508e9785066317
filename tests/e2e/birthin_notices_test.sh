#!/bin/bash
# BIRTHIN's notices on the real terminal and in redirected output: a woman
# born on 7 July 1987 at 23:00 (小暑 at 23:38, mainland China on summer
# time, the late rat hour) gets three lines after the chart box, and they
# go, in Big5, after the box into the file standard output goes to; a
# birth with no notice ends with the box's luck line; without the
# time-zone files the summer-time line is left out.  The chart files never
# carry a notice.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bindir="$(cd "$1" && pwd)"
prog="$bindir/birthin"
[[ -x "$prog" ]] || { echo "no $prog"; exit 1; }
e2e_require iconv
zones=/usr/share/zoneinfo
[[ -f $zones/Asia/Shanghai ]] || { echo "no tzdata: skipped"; exit 77; }

e2e_workdir
cd "$work"
mkdir nozones
utf8() { iconv -f BIG5 -t UTF-8 "$1"; }

jie='※小暑 23:38 在出生的這一小時內; 交節前出生: 月柱丙午 順行 1歲上運'
summer='※中國大陸當時鐘錶為 UTC+9: 記為 23 點者, 合 UTC+8 的 22 點, 時柱辛亥'
laterat='※夜子時: 日柱依出生日期為丁巳; 以 23 點換日者, 用次日日柱戊午'

# Types a woman's Gregorian birth: ROC year, month, day, hour (a full
# field moves on: three digits for the year, two for the others; fewer
# need Enter).
type_birth() {
  e2e_wait_for "請按各項代號輸入資料."
  e2e_keys w a z
  local v full=3
  for v in "$@"; do
    e2e_type "$v"
    ((${#v} < full)) && e2e_keys Enter
    full=2
  done
  e2e_keys '~'
  e2e_wait_for "rc="
}

# 1. On the terminal: the three notices right below the luck line ("※" is
#    drawn narrow by the terminal, so a blank keeps its two cells).
e2e_start TZDIR="$zones" sh -c '"$1"; echo "rc=$?"; sleep 60' sh "$prog"
type_birth 76 7 7 23
e2e_check '"$(e2e_screen)" == *rc=0*' "birthin did not end with exit code 0"
after="$(e2e_screen | grep -A4 -F '上運]')"
expected="$(printf '%s\n' "$(e2e_screen | grep -F '上運]')" "${jie/※/※ }" "${summer/※/※ }" \
  "${laterat/※/※ }" rc=0)"
e2e_check '"$after" == "$expected"' "the notices do not follow the chart box: $after"
while IFS= read -r line; do
  e2e_check '"$(e2e_cells "$line")" -le 78' "notice wider than 78 cells: $line"
done < <(e2e_screen | grep -F '※')
for f in _CNCALT0.DAT _CNCALT1.DAT _CNCALT2.DAT; do
  e2e_check '"$(utf8 $f | grep -c "※")" == 0' "$f carries a notice"
done
e2e_stop

# 2. Redirected: Big5 with CR LF, the notices after the box.
e2e_start TZDIR="$zones" sh -c '"$1" > chart.txt; echo "rc=$?"; sleep 60' sh "$prog"
type_birth 76 7 7 23
e2e_check '"$(e2e_screen)" == *rc=0*' "redirected run did not end with exit code 0"
e2e_check '"$(utf8 chart.txt | wc -l)" == 13' "chart.txt is not box and three notices: $(utf8 chart.txt)"
e2e_check '"$(utf8 chart.txt | sed -n 10p)" == *"上運] "$'"'"'\r'"'"'' "line 10 of chart.txt is not the luck line"
e2e_check '"$(utf8 chart.txt | sed -n 11p)" == "$jie"$'"'"'\r'"'"'' "chart.txt 節 notice: $(utf8 chart.txt | sed -n 11p)"
e2e_check '"$(utf8 chart.txt | sed -n 12p)" == "$summer"$'"'"'\r'"'"'' "chart.txt summer-time notice: $(utf8 chart.txt | sed -n 12p)"
e2e_check '"$(utf8 chart.txt | sed -n 13p)" == "$laterat"$'"'"'\r'"'"'' "chart.txt late-rat notice"
e2e_check '"$(grep -c "※" chart.txt)" == 0' "chart.txt is not Big5"
e2e_stop

# 3. A birth no notice applies to: the luck line ends the output.
e2e_start TZDIR="$zones" sh -c '"$1" > plain.txt; echo "rc=$?"; sleep 60' sh "$prog"
type_birth 64 12 15 8
e2e_check '"$(utf8 plain.txt | wc -l)" == 10' "a birth without notices wrote more than the box: $(utf8 plain.txt)"
e2e_stop

# 4. Without the time-zone files the summer-time notice is left out.
e2e_start TZDIR="$work/nozones" sh -c '"$1" > nozones.txt; echo "rc=$?"; sleep 60' sh "$prog"
type_birth 76 7 7 23
e2e_check '"$(utf8 nozones.txt | wc -l)" == 12' "without tzdata: $(utf8 nozones.txt)"
e2e_check '"$(utf8 nozones.txt | sed -n 11p)" == "$jie"$'"'"'\r'"'"'' "without tzdata the 節 notice is missing"
e2e_check '"$(utf8 nozones.txt | sed -n 12p)" == "$laterat"$'"'"'\r'"'"'' "without tzdata the late rat notice is missing"
echo "birthin notices test passed"
