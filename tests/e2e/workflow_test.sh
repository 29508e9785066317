#!/bin/bash
# The whole road of the workflow script on the real terminal: the menu, a
# birth entered with birthin, the natal report made at once (keypick Y),
# a yearly report for a typed year, reading it with docview, quit.  The
# working files land in CHARTSUITE_HOME and the reports hold the pillars of
# the birth entered and the year asked.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
flow="$bin/../share/chartsuite/examples/workflow.sh"
[[ -f "$flow" ]] || { echo "no $flow"; exit 1; }
command -v iconv >/dev/null || { echo "iconv not installed: skipped"; exit 77; }

work="$(mktemp -d)"
trap 'e2e_stop; rm -rf "$work"' EXIT
home="$work/home"
mkdir "$work/elsewhere" && cd "$work/elsewhere" || exit 1

# The UTF-8 source copy of the script refuses to start and writes nothing.
CHARTSUITE_HOME="$work/src-home" sh "$src/examples/workflow.sh" </dev/null >/dev/null 2>"$work/src.err"
rc=$?
e2e_check '$rc == 1 && ! -e "$work/src-home"' "source copy of workflow.sh ran: $rc"
e2e_check '"$(cat "$work/src.err")" == *run-suite*' "source copy without its message"

e2e_start CHARTSUITE_HOME="$home" sh "$flow"
e2e_wait_for "八字命盤作業選單"
e2e_wait_for "以 BIRTHIN 輸入出生資料"
e2e_check '-f "$home/_CNCALT2.DAT" && -f "$home/NATAL.MAP"' "working files not in CHARTSUITE_HOME"

# --- (1) a birth: woman, 國曆 73 (1984) 8 15, 14 h; then the natal report -----
e2e_type 1
e2e_keys Enter
e2e_wait_for "輸入生辰"
e2e_type w
# Z runs through the year, month, day and hour fields in turn; a field
# that is full ends by itself, a shorter entry ends with Enter.
e2e_type z
e2e_wait_for "請輸入民國"
e2e_type 73
e2e_wait_for "請輸入月份"
e2e_type 8
e2e_keys Enter
e2e_wait_for "請輸入[國曆]的日期"
e2e_type 15
e2e_wait_for "請輸入時間"
e2e_type 14
e2e_wait_for "14時"
e2e_check '"$(e2e_screen)" == *"民國  73年"*" 8月"*"15日"*' "date fields: $(e2e_row 12)"
e2e_type '~'
e2e_wait_for "命盤已建立，立即製作本命報表嗎？"
e2e_type y
e2e_wait_for "本命報表 NATAL.RPT 已完成"
natal="$(iconv -f BIG5 -t UTF-8 "$home/NATAL.RPT")"
e2e_check '"$natal" == *"命造：女命"*' "natal report not of the woman entered"
e2e_check '"$natal" == *"天干          甲      壬      辛      乙"*' "natal stems"
e2e_check '"$natal" == *"地支          子      申      巳      未"*' "natal branches"
chart="$(iconv -f BIG5 -t UTF-8 "$home/CHART.RPT")"
e2e_check '"$chart" == *"【女命】"*' "chart box not kept in CHART.RPT"
e2e_type n
e2e_wait_for "八字命盤作業選單"

# --- (3) the yearly report for 1995, read at once with docview ----------------
e2e_type 3
e2e_keys Enter
e2e_wait_for "請輸入西元年份"
e2e_type 1995
e2e_keys Enter
e2e_wait_for "報表 YEAR.RPT 已完成" 20
year="$(iconv -f BIG5 -t UTF-8 "$home/YEAR.RPT")"
e2e_check '"$year" == *"西元1995年（民國 84年）乙亥年　虛歲12歲"*' "yearly report heading"
e2e_check '"$year" == *"命造四柱：甲子　壬申　辛巳　乙未"*' "yearly report of another chart"
e2e_type y
e2e_wait_for "索引檔:NDX.REF"
e2e_wait_for "流年運勢報表"
e2e_wait_for "使用手冊"
e2e_check '"$(e2e_screen)" != *"流月運勢報表"*' "index lists a report that was not made"
e2e_keys Down Down
e2e_keys Enter
e2e_wait_for "檔名:YEAR.RPT"
e2e_wait_for "西元1995年"
e2e_type q
e2e_wait_for "索引檔:NDX.REF"
# The manual: the MANUAL directory of the index, its first chapter.
e2e_keys Down
e2e_keys Enter
e2e_wait_for "GUIDE    TXT"
e2e_keys Down
e2e_keys Enter
e2e_wait_for "檔名:GUIDE.TXT"
e2e_wait_for "八字命盤套件　使用手冊　總說"
e2e_type q
e2e_wait_for "GUIDE    TXT"
e2e_keys Escape
e2e_wait_for "流年運勢報表"
e2e_type q
e2e_wait_for "八字命盤作業選單"

# --- (6) back to the sample chart, (4) its monthly report for 1995 -----------
e2e_type 6
e2e_keys Enter
e2e_wait_for "已改用範例命盤"
e2e_check '! -f "$home/NATAL.RPT" && ! -f "$home/YEAR.RPT"' "reports of the other chart kept"
e2e_keys Space
# The pause is written under the old menu: wait for the menu drawn anew.
e2e_wait_gone "已改用範例命盤"
e2e_wait_for "八字命盤作業選單"
e2e_type 4
e2e_keys Enter
e2e_wait_for "請輸入西元年份"
e2e_type 1995
e2e_keys Enter
e2e_wait_for "報表 MONTH.RPT 已完成" 30
month="$(iconv -f BIG5 -t UTF-8 "$home/MONTH.RPT")"
e2e_check '"$month" == *"命造四柱：丙午　庚子　癸丑　丙辰"*' "monthly report not of the sample chart"
e2e_check '"$(grep -c "月柱：" <<<"$month")" == 12' "monthly report without twelve months"
e2e_type n
e2e_wait_for "八字命盤作業選單"

# --- quit: the script ends with 0 and wrote nothing where it was started -----
e2e_type q
status="$(e2e_wait_exit 10)"
e2e_check '"$status" == 0' "workflow ended with $status"
e2e_check '-z "$(ls -A "$work/elsewhere")"' "files written to the starting directory"
echo "workflow e2e: ok"
