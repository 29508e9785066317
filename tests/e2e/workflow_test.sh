#!/bin/bash
# The whole road of the workflow script on the real terminal, with two
# clients: the sample chart, and a birth entered with birthin (the natal
# report made at once with keypick Y).  The year question refuses what is
# not a year of the calendar and goes back to the menu on Esc; yearly and
# monthly reports for typed and default years, read with docview (and the
# manual); the client list switches between the two, and each client's
# reports stay in its own folder; the same birth entered again asks before
# it replaces that client's chart; an abandoned or interrupted form leaves
# nothing behind; quit; a new start is on the client chosen last; a
# program that fails leaves the client's reports as they were and says so.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
flow="$bin/../share/chartsuite/examples/workflow.sh"
[[ -f "$flow" ]] || { echo "no $flow"; exit 1; }

e2e_workdir
home="$work/home"
mkdir "$work/elsewhere" && cd "$work/elsewhere" || exit 1
sample="$home/1966-12-20-08時-男命"
woman="$home/1984-08-15-14時-王小明"
utf8() { "$bin/rpt2utf8" "$1"; }
# The calendar's years, as the script offers them.
years="$(sed -n 's/^calendar_years=//p' "$flow")"
first="${years%..*}" last="${years#*..}"
[[ "$first" =~ ^[0-9]{4}$ && "$last" =~ ^[0-9]{4}$ ]] || { echo "no calendar_years in $flow"; exit 1; }
first=1966  # the reports of the sample chart start at its birth year
# The folders of $home (clients, the manual, the run's scratch), one a line.
folders() { (cd "$home" && ls -A); }

# The UTF-8 source copy of the script refuses to start and writes nothing.
CHARTSUITE_HOME="$work/src-home" sh "$src/examples/workflow.sh" </dev/null >/dev/null 2>"$work/src.err"
rc=$?
e2e_check '$rc == 1 && ! -e "$work/src-home"' "source copy of workflow.sh ran: $rc"
e2e_check '"$(cat "$work/src.err")" == *run-suite*' "source copy without its message"

# menu_on CLIENT: waits for the main menu showing CLIENT as the current one.
menu_on() {
  e2e_wait_for "八字命盤作業選單"
  e2e_wait_for "目前命盤：$1"
}

e2e_start CHARTSUITE_HOME="$home" sh "$flow"
# --- the first start: the sample chart is the one client, and current ----------
menu_on "1966-12-20 【男命】"
e2e_wait_for "以 BIRTHIN 輸入出生資料"
e2e_check '-f "$sample/_CNCALT2.DAT" && -f "$sample/CHART.RPT"' "no sample client in CHARTSUITE_HOME"
e2e_check '"$(cat "$home/current")" == 1966-12-20-08時-男命' "current client: $(cat "$home/current")"

# --- (3) the year question: refusals, then Esc back to the menu ----------------
e2e_type 3
e2e_keys Enter
e2e_wait_for "請輸入西元年份（$first..$last，直接按 Enter 為 "
for answer in abc $((last + 1)) $((first - 1)) 19955 1995x "19 95"; do
  e2e_type "$answer"
  e2e_keys Enter
  e2e_wait_for "「$answer」不是 $first 到 $last 的西元年份，請重新輸入。"
done
e2e_check '"$(e2e_screen | grep -c "請輸入西元年份")" == 7' "the question not asked again after each refusal"
e2e_type 19
e2e_keys Escape
menu_on "1966-12-20 【男命】"
e2e_check '"$(ls "$sample")" != *YEAR*' "a yearly report was made after Esc"
# Esc is taken at once, an arrow key is not an Esc.
e2e_type 3
e2e_keys Enter
e2e_wait_for "Esc 回選單"
e2e_keys Left
e2e_type 1995
e2e_keys Enter
e2e_wait_for "報表 YEAR-1995.RPT 已完成" 20
e2e_check '"$(utf8 "$sample/YEAR-1995.RPT")" == *"命造四柱：丙午　庚子　癸丑　丙辰"*"西元1995年"*' \
  "the sample's yearly report for 1995"
cp "$sample/YEAR-1995.RPT" "$work/sample-year"
e2e_type n
menu_on "1966-12-20 【男命】"

# --- (1) a birth: 王小明, woman, 國曆 73 (1984) 8 15, 14 h; the natal report --
# enter_birth HOUR: from the menu, BIRTHIN's form filled with that birth at
# HOUR, not yet ended.
enter_birth() {
  e2e_type 1
  e2e_keys Enter
  e2e_wait_for "請按各項代號輸入資料."
  e2e_keys w e
  e2e_type 王
  e2e_keys Enter
  e2e_type 小明
  e2e_wait_for "小明"
  # Z runs through the year, month, day and hour fields in turn; a field
  # that is full ends by itself, a shorter entry ends with Enter.
  e2e_type z
  e2e_wait_for "請輸入民國"
  e2e_type 73
  e2e_keys Enter
  e2e_wait_for "請輸入月份"
  e2e_type 8
  e2e_keys Enter
  e2e_wait_for "請輸入[國曆]的日期"
  e2e_type 15
  e2e_wait_for "請輸入時間"
  e2e_type "$1"
  e2e_wait_for "$1時"
}
enter_birth 14
e2e_check '"$(e2e_screen)" == *"民國  73年"*" 8月"*"15日"*' "date fields: $(e2e_row 12)"
e2e_type '~'
# The chart box is shown until a key, then the question.
e2e_wait_for "【王小明 小姐】"
e2e_wait_for "[任按一鍵]"
e2e_check '"$(e2e_screen)" == *"│ 時柱: 乙 未"*' "the chart box is not shown: $(e2e_screen)"
e2e_type x
e2e_wait_for "命盤已建立，立即製作本命報表嗎？"
e2e_type y
e2e_wait_for "本命報表 NATAL.RPT 已完成"
natal="$(utf8 "$woman/NATAL.RPT")"
e2e_check '"$natal" == *"命造：女命"*' "natal report not of the woman entered"
e2e_check '"$natal" == *"天干          甲      壬      辛      乙"*' "natal stems"
e2e_check '"$natal" == *"地支          子      申      巳      未"*' "natal branches"
e2e_check '"$(utf8 "$woman/CHART.RPT")" == *"【王小明 小姐】"*' "chart box not kept in CHART.RPT"
e2e_check '-f "$woman/_CNCALT0.DAT" && -f "$woman/_CNCALT1.DAT" && -f "$woman/_CNCALT2.DAT"' \
  "chart files not in the new client's folder"
e2e_check '"$(cat "$home/current")" == 1984-08-15-14時-王小明' "the new client is not the current one"
e2e_check '"$(ls "$sample")" != *NATAL.RPT*' "the natal report went to the sample's folder"
cmp -s "$sample/YEAR-1995.RPT" "$work/sample-year" || e2e_fail "the sample's yearly report changed"
e2e_type n
menu_on "1984-08-15 【王小明 小姐】"

# --- (3) the woman's yearly report for 1995, read at once with docview --------
e2e_type 3
e2e_keys Enter
e2e_wait_for "直接按 Enter 為 1995"
e2e_type 1995
e2e_keys Enter
e2e_wait_for "報表 YEAR-1995.RPT 已完成" 20
year="$(utf8 "$woman/YEAR-1995.RPT")"
e2e_check '"$year" == *"西元1995年（民國 84年）乙亥年　虛歲12歲"*' "yearly report heading"
e2e_check '"$year" == *"命造四柱：甲子　壬申　辛巳　乙未"*' "yearly report of another chart"
cmp -s "$sample/YEAR-1995.RPT" "$work/sample-year" || e2e_fail "the sample's yearly report was replaced"
e2e_type y
e2e_wait_for "索引檔:NDX.REF"
e2e_wait_for "流年運勢報表"
e2e_wait_for "使用手冊"
e2e_check '"$(e2e_screen)" != *"流月運勢報表"*' "index lists a report that was not made"
e2e_keys Down Down
e2e_keys Enter
e2e_wait_for "檔名:YEAR-1995.RPT"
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
menu_on "1984-08-15 【王小明 小姐】"

# --- (4) the woman's monthly report: an empty answer takes the default --------
e2e_type 4
e2e_keys Enter
e2e_wait_for "直接按 Enter 為 1995"
e2e_keys Enter
e2e_wait_for "報表 MONTH-1995.RPT 已完成" 30
month="$(utf8 "$woman/MONTH-1995.RPT")"
e2e_check '"$month" == *"命造四柱：甲子　壬申　辛巳　乙未"*"民國 84年"*' "the woman's monthly report for 1995"
e2e_check '"$(grep -c "月柱：" <<<"$month")" == 12' "monthly report without twelve months"
cp "$woman/MONTH-1995.RPT" "$work/woman-month"
e2e_type n
menu_on "1984-08-15 【王小明 小姐】"

# --- (6) the client list: both clients, the sample chosen; its monthly report -
e2e_type 6
e2e_keys Enter
e2e_wait_for "Enter 改用此命盤"
e2e_wait_for " 1966-12-20 08時      男命"
e2e_wait_for ">1984-08-15 14時      王小明"
e2e_keys Up Enter
menu_on "1966-12-20 【男命】 08時"
e2e_type 4
e2e_keys Enter
e2e_wait_for "請輸入西元年份"
e2e_type 2008
e2e_keys Enter
e2e_wait_for "報表 MONTH-2008.RPT 已完成" 30
e2e_check '"$(utf8 "$sample/MONTH-2008.RPT")" == *"命造四柱：丙午　庚子　癸丑　丙辰"*"民國 97年"*' \
  "monthly report not of the sample chart for 2008"
cmp -s "$woman/MONTH-1995.RPT" "$work/woman-month" || e2e_fail "the woman's monthly report changed"
e2e_check '-f "$woman/NATAL.RPT" && -f "$woman/YEAR-1995.RPT"' "the woman's reports are gone"
e2e_type n
menu_on "1966-12-20 【男命】"
# Esc in the list keeps the current client.
e2e_type 6
e2e_keys Enter
e2e_wait_for "Enter 改用此命盤"
e2e_keys Escape
menu_on "1966-12-20 【男命】"

# --- the same birth again: asked before the chart is replaced ----------------
# enter_again: the form filled as above, the same birth.
enter_again() {
  enter_birth 14
  e2e_type '~'
  e2e_wait_for "命盤 1984-08-15-14時-王小明 已存在，以剛輸入的取代嗎"
}
# A mark on the chart there tells it from the one entered again.
printf 'kept\r\n' >>"$woman/CHART.RPT"
chart_before="$(utf8 "$woman/CHART.RPT")"
enter_again
e2e_type n
menu_on "1984-08-15 【王小明 小姐】"
e2e_check '"$(utf8 "$woman/CHART.RPT")" == "$chart_before"' "the chart was replaced after N"
e2e_check '-f "$woman/NATAL.RPT" && -f "$woman/YEAR-1995.RPT" && -f "$woman/MONTH-1995.RPT"' \
  "reports gone after N"
enter_again
e2e_type y
e2e_wait_for "[任按一鍵]"
e2e_type x
e2e_wait_for "命盤已建立，立即製作本命報表嗎？"
e2e_check '"$(utf8 "$woman/CHART.RPT")" != *kept*' "the chart was not replaced"
e2e_check '"$(ls "$woman")" != *NATAL.RPT* && "$(ls "$woman")" != *YEAR* && "$(ls "$woman")" != *MONTH*' \
  "the replaced chart's reports are still there"
cmp -s "$sample/YEAR-1995.RPT" "$work/sample-year" || e2e_fail "the sample's yearly report changed"
e2e_check '-f "$sample/MONTH-2008.RPT"' "the sample's monthly report is gone"
e2e_type n
menu_on "1984-08-15 【王小明 小姐】"

# --- a form abandoned (/) and a form interrupted (Ctrl-C) leave nothing -------
before="$(folders)"
e2e_type 1
e2e_keys Enter
e2e_wait_for "請按各項代號輸入資料."
e2e_keys q
e2e_wait_for "輸入男命"
e2e_keys /
e2e_wait_for "確定要放棄嗎?"
e2e_keys y
menu_on "1984-08-15 【王小明 小姐】"
e2e_type 1
e2e_keys Enter
e2e_wait_for "請按各項代號輸入資料."
e2e_keys q z
e2e_wait_for "請輸入民國"
e2e_type 80
e2e_keys Enter
e2e_wait_for "請輸入月份"
e2e_keys C-c
menu_on "1984-08-15 【王小明 小姐】"
e2e_check '"$(folders)" == "$before"' "folders after an abandoned form: $(folders)"
e2e_check '-z "$(ls "$home"/.tmp-*/ | grep -i birth)"' "a birth's scratch left behind"

# --- quit: exit code 0, no scratch left, nothing where it was started ---------
e2e_type q
status="$(e2e_wait_exit 10)"
e2e_check '"$status" == 0' "workflow ended with $status"
e2e_check '-z "$(ls -A "$work/elsewhere")"' "files written to the starting directory"
dots="$(folders | grep -c '^\.')"
e2e_check '$dots == 0' "scratch left in CHARTSUITE_HOME: $(folders)"

# --- a new start is on the client chosen last; CHARTSUITE_SAMPLE=1 on the sample
e2e_start CHARTSUITE_HOME="$home" sh "$flow"
menu_on "1984-08-15 【王小明 小姐】"
e2e_type q
status="$(e2e_wait_exit 10)"
e2e_start CHARTSUITE_HOME="$home" CHARTSUITE_SAMPLE=1 sh "$flow"
menu_on "1966-12-20 【男命】"
e2e_type q
status="$(e2e_wait_exit 10)"
e2e_check '"$(folders | tr "\n" " ")" == "1966-12-20-08時-男命 1984-08-15-14時-王小明 MANUAL current "' \
  "CHARTSUITE_HOME holds: $(folders)"

# --- a program that fails (exit code 1 after part of its report): the part
# stays out of the client's folder, the report there before stays, and the
# menu says so before it comes back --------------------------------------------
fake="$work/failing-bin"
mkdir "$fake" || exit 1
for p in birthin docview batpanel keypick rpt2utf8; do ln -s "$bin/$p" "$fake/$p"; done
printf '#!/bin/sh\nprintf "partial\\r\\n"; exit 1\n' >"$fake/luckgen"
printf '#!/bin/sh\n[ "$1" = NATAL.MAP ] || exec "%s/termgen" "$@"\nprintf "partial\\r\\n"; exit 1\n' \
  "$bin" >"$fake/termgen"
chmod +x "$fake/luckgen" "$fake/termgen"
e2e_start CHARTSUITE_HOME="$home" CHARTSUITE_BIN="$fake" sh "$flow"
menu_on "1966-12-20 【男命】"
e2e_type 2
e2e_keys Enter
e2e_wait_for "本命報表未能完成。"
e2e_check '! -e "$sample/NATAL.RPT"' "a failed natal report reached the client's folder"
e2e_type x
menu_on "1966-12-20 【男命】"
# The reports made again: asked first, and the one there stays.
for item in 3 4; do
  report=YEAR-1995.RPT ask=1995
  [[ $item == 4 ]] && report=MONTH-2008.RPT ask=2008
  cp "$sample/$report" "$work/before"
  e2e_type $item
  e2e_keys Enter
  e2e_wait_for "請輸入西元年份"
  e2e_type $ask
  e2e_keys Enter
  e2e_wait_for "報表 $report 已存在，重新製作嗎？"
  e2e_type y
  e2e_wait_for "報表 $report 未能完成。"
  cmp -s "$sample/$report" "$work/before" || e2e_fail "a failed run replaced $report"
  e2e_type x
  menu_on "1966-12-20 【男命】"
done
e2e_type q
status="$(e2e_wait_exit 10)"

# --- a working directory of the earlier layout (one chart and its reports at
# its top, beside copies of the scripts): the chart becomes a client --------
old="$work/old-home"
mkdir "$old" && cp "$bin/../share/chartsuite/examples/"*.* "$old/" || exit 1
cp "$woman"/_CNCALT?.DAT "$woman/CHART.RPT" "$old/" && cp "$sample/MONTH-2008.RPT" "$old/MONTH.RPT" || exit 1
e2e_start CHARTSUITE_HOME="$old" sh "$flow"
menu_on "1984-08-15 【王小明 小姐】"
e2e_type q
status="$(e2e_wait_exit 10)"
e2e_check '-f "$old/1984-08-15-14時-王小明/_CNCALT2.DAT" && -f "$old/1984-08-15-14時-王小明/MONTH-2008.RPT"' \
  "the chart of the earlier layout is not a client: $(ls "$old")"
e2e_check '! -e "$old/NATAL.MAP" && ! -e "$old/_CNCALT2.DAT" && ! -e "$old/MONTH.RPT"' \
  "files of the earlier layout left at the top: $(ls "$old")"
# A heading that would make a bad folder name: "/", a control byte and
# leading dots go; the folder is still named from the date and the name.
odd="$work/odd-home"
mkdir "$odd" && cp "$woman"/_CNCALT2.DAT "$odd/" || exit 1
printf '【../王\001五 先生】\r\n' | iconv -f UTF-8 -t BIG5 >"$odd/CHART.RPT" || exit 1
e2e_start CHARTSUITE_HOME="$odd" sh "$flow"
menu_on "1984-08-15 【../王"
e2e_type q
status="$(e2e_wait_exit 10)"
e2e_check '-f "$odd/1984-08-15-14時-王五/CHART.RPT"' "folder of an odd name: $(ls "$odd")"
echo "workflow e2e: ok"
