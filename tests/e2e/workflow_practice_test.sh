#!/bin/bash
# A practitioner's day on the working menu: the form says when a leap month
# does not exist; the year question of a client born in 1988 starts at
# 1988; a Y/N question shows the key Enter gives and leaves keys typed
# before it unread; an accepted birth shows its chart box and notices, and
# the natal report carries the notices; yearly reports of two years are
# kept side by side, listed with their years, and one made again is asked
# about first; a current client whose folder was removed by hand is
# reported once and the client list comes; two births of one day are two
# clients, and the list finds, renames, notes, deletes and restores them;
# a folder of the earlier layout takes the hour into its name; the idle
# limit in a form field is said, and the next entry goes on from it.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)"
flow="$bin/../share/chartsuite/examples/workflow.sh"
[[ -f "$flow" ]] || { echo "no $flow"; exit 1; }

e2e_workdir
home="$work/home"
cd "$work" || exit 1

menu_on() {
  e2e_wait_for "八字命盤作業選單"
  e2e_wait_for "目前命盤：$1"
}

# --- the form: 閏月 of a lunar year that has no such leap month ---------------
# 104 (2015) has no leap month; 閏六月 is taken as 六月, and the bar says so.
e2e_start sh -c '"$1"; echo "rc=$?"; sleep 60' sh "$bin/birthin"
e2e_wait_for "請按各項代號輸入資料."
e2e_keys s f
e2e_wait_for "輸入的農曆是閏月"
e2e_keys z
e2e_type 1046
e2e_keys Enter
e2e_wait_for "104年沒有閏六月，已改為平月"
e2e_wait_for "請輸入[農曆]的日期"
e2e_keys Escape '~'
e2e_wait_for "rc=0"
e2e_check '"$(iconv -f BIG5 -t UTF-8 _CNCALT0.DAT | tr -d "\r" | sed -n 3p)" == "農曆:104年   6月"*' \
  "the date is not the ordinary sixth month: $(iconv -f BIG5 -t UTF-8 _CNCALT0.DAT)"

# --- a client born in 1988: entered through the menu --------------------------
# enter_birth ROC MONTH DAY HOUR: from the menu, a man born then (國曆),
# accepted.
enter_birth() {
  e2e_type 1
  e2e_keys Enter
  e2e_wait_for "請按各項代號輸入資料."
  e2e_keys q z
  e2e_wait_for "請輸入民國"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "請輸入月份"
  e2e_type "$2"
  e2e_keys Enter
  e2e_wait_for "請輸入[國曆]的日期"
  e2e_type "$3"
  e2e_keys Enter
  e2e_wait_for "請輸入時間"
  e2e_type "$4"
  e2e_keys Enter
  e2e_keys '~'
}

e2e_start CHARTSUITE_HOME="$home" sh "$flow"
menu_on "1966-12-20 【男命】"
# Born at 23:00, the late rat hour: 1988-05-03 is a 戊午 day (2000-01-01,
# 戊午, is 71 cycles of sixty days later), the next day 己未.
late_rat="夜子時: 日柱依出生日期為戊午; 以 23 點換日者, 用次日日柱己未"
enter_birth 77 5 3 23
e2e_wait_for "[任按一鍵]" 15
e2e_check '"$(e2e_screen)" == *"│ 國曆  77年   5月 3日23點"*' "no chart box on the screen"
e2e_check '"$(e2e_screen)" == *"$late_rat"*' "the chart's notice is not shown"
e2e_type x
e2e_wait_for "命盤已建立，立即製作本命報表嗎？（Enter＝Y）" 15
# The highlighted box is the one Enter gives: [Y] white on red, [N] not.
question="$(e2e_screen_colour | grep -F "命盤已建立")"
e2e_check '"$question" == *$'"'"'\e[97m\e[41m[Y]\e[46m[N]'"'"'*' \
  "Enter's key is not the highlighted box: $(printf %s "$question" | od -c | tail -4)"
e2e_type n
menu_on "1988-05-03 【男命】"

# The year question starts at the birth year and says so.
e2e_type 3
e2e_keys Enter
e2e_wait_for "請輸入西元年份（1988..2100，直接按 Enter 為 "
e2e_type 1980
e2e_keys Enter
e2e_wait_for "「1980」不是 1988 到 2100 的西元年份，請重新輸入。"
e2e_type 1988
e2e_keys Enter
e2e_wait_for "已完成，立即閱讀嗎？" 20
e2e_type n
menu_on "1988-05-03 【男命】"
# A second year beside the first; the same year again is asked about, N
# keeps the report.
e2e_type 3
e2e_keys Enter
e2e_wait_for "請輸入西元年份（1988..2100"
e2e_type 2027
e2e_keys Enter
e2e_wait_for "報表 YEAR-2027.RPT 已完成" 20
e2e_type n
menu_on "1988-05-03 【男命】"
client=("$home"/1988-05-03-*)
e2e_check '"$("$bin/rpt2utf8" "$client/YEAR-1988.RPT")" == *"西元1988年"* && "$("$bin/rpt2utf8" "$client/YEAR-2027.RPT")" == *"西元2027年"*' \
  "the yearly reports of 1988 and 2027 are not both kept: $(ls "$client")"
cp "$client/YEAR-2027.RPT" "$work/year-2027"
e2e_type 3
e2e_keys Enter
e2e_wait_for "請輸入西元年份"
e2e_keys Enter
e2e_wait_for "報表 YEAR-2027.RPT 已存在，重新製作嗎？（Enter＝Y）"
e2e_type n
menu_on "1988-05-03 【男命】"
cmp -s "$client/YEAR-2027.RPT" "$work/year-2027" || e2e_fail "the report was made again after N"
e2e_type 5
e2e_keys Enter
e2e_wait_for "閱讀、列印報表或存成 PDF"  # the reader's menu: Enter reads
e2e_keys Enter
e2e_wait_for "索引檔:NDX.REF"
e2e_wait_for "流年運勢報表　西元 1988 年"
e2e_wait_for "流年運勢報表　西元 2027 年"
e2e_check '"$(e2e_screen | grep -n "西元 1988 年" | cut -d: -f1)" -lt "$(e2e_screen | grep -n "西元 2027 年" | cut -d: -f1)"' \
  "the years are not in order"
e2e_type q
e2e_wait_for "(3)YEAR-2027.RPT"  # back in the reader's menu, which Q leaves
e2e_type q
menu_on "1988-05-03 【男命】"
e2e_type q
e2e_wait_exit 10 >/dev/null

# --- type-ahead: an Enter typed while a program runs answers nothing ---------
fake="$work/slow-bin"
mkdir "$fake" || exit 1
for p in birthin luckgen docview batpanel keypick rpt2utf8; do ln -s "$bin/$p" "$fake/$p"; done
printf '#!/bin/sh\nsleep 2\nexec "%s/termgen" "$@"\n' "$bin" >"$fake/termgen"
chmod +x "$fake/termgen"
e2e_start CHARTSUITE_HOME="$home" CHARTSUITE_BIN="$fake" sh "$flow"
menu_on "1988-05-03 【男命】"
e2e_type 2
e2e_keys Enter
sleep 0.5
e2e_keys Enter Enter
e2e_wait_for "本命報表 NATAL.RPT 已完成，立即閱讀嗎？" 15
sleep 1
e2e_check '"$(e2e_screen)" == *"本命報表 NATAL.RPT 已完成，立即閱讀嗎？"* && "$(e2e_screen)" != *"索引檔:NDX.REF"*' \
  "a key typed before the question answered it"
e2e_type n
menu_on "1988-05-03 【男命】"
# The natal report: the chart's notices after its heading (the lunar date),
# the report itself as TERMGEN wrote it.
natal="$("$bin/rpt2utf8" "$client/NATAL.RPT" | tr -d '\r')"
notices="$("$bin/rpt2utf8" "$client/CHART.RPT" | tr -d '\r' | grep '^※')"
e2e_check '"$notices" == *"$late_rat"*' "CHART.RPT without the notice: $notices"
after="$(sed -n '/^農曆：/,/^─/p' <<<"$natal" | sed '1d;$d')"
e2e_check '"$after" == "$notices"' "the notices are not after the natal report's heading: $after"
e2e_check '"$(grep -c "^※" <<<"$natal")" == "$(grep -c "^※" <<<"$notices")"' "notices elsewhere in the natal report"

# --- two clients born the same day: the hour tells them apart -----------------
enter_birth 77 5 3 10
e2e_wait_for "[任按一鍵]" 15
e2e_check '"$(e2e_screen)" != *"已存在"*' "a birth of another hour was taken for the same client"
e2e_type x
e2e_wait_for "命盤已建立，立即製作本命報表嗎？"
e2e_type n
menu_on "1988-05-03 【男命】 10時"
e2e_check '-f "$home/1988-05-03-10時-男命/CHART.RPT" && -f "$home/1988-05-03-23時-男命/NATAL.RPT"' \
  "the two clients of 1988-05-03: $(ls "$home")"
e2e_type q
e2e_wait_exit 10 >/dev/null

# --- the client list: 203 clients, search, rename, note, delete and restore ---
sample="$home/1966-12-20-08時-男命"
for i in $(seq 1 200); do
  mkdir "$home/2001-01-01-10時-客戶$i" && cp "$sample/_CNCALT2.DAT" "$sample/CHART.RPT" "$home/2001-01-01-10時-客戶$i/" || exit 1
done
ten="$home/1988-05-03-10時-男命"
cp "$ten/CHART.RPT" "$work/chart-ten"
e2e_start EDITOR= CHARTSUITE_HOME="$home" sh "$flow"
menu_on "1988-05-03 【男命】 10時"
e2e_type 6
e2e_keys Enter
e2e_wait_for "選擇命盤  共 203 位"
e2e_wait_for ">1988-05-03 10時      男命"
# A date without its dashes finds both births of the day.
e2e_type 19880503
e2e_wait_for "符合 2 位"
e2e_wait_for " 1988-05-03 23時      男命"
e2e_keys Escape
e2e_wait_gone "符合"
# A part of a name finds one client among hundreds.
e2e_type 戶199
e2e_wait_for "符合 1 位"
e2e_wait_for ">2001-01-01 10時      客戶199"
e2e_keys BSpace
e2e_wait_for "符合 11 位"
e2e_keys Escape
e2e_wait_gone "符合"
# Rename: the name the list and the menu show; the chart stays as entered.
e2e_type 05-03-10
e2e_wait_for "符合 1 位"
e2e_keys C-r
e2e_wait_for "顯示之名稱"
e2e_type 李大同
e2e_keys Enter
e2e_wait_for ">1988-05-03 10時      李大同"
e2e_check '"$(cat "$ten/NAME.TXT")" == 李大同' "NAME.TXT: $(cat "$ten/NAME.TXT")"
cmp -s "$ten/CHART.RPT" "$work/chart-ten" || e2e_fail "the chart changed with the name shown"
# A note, typed as one line, shown in the list and found by a search.
e2e_keys C-n
e2e_wait_for "備註（目前："
e2e_type 下週三複診
e2e_keys Enter
e2e_wait_for ">1988-05-03 10時      李大同               下週三複診"
e2e_check '"$(cat "$ten/NOTE.TXT")" == 下週三複診' "NOTE.TXT: $(cat "$ten/NOTE.TXT")"
e2e_keys Escape
e2e_type 複診
e2e_wait_for "符合 1 位"
# Delete: asked first, Enter is N; Y moves the folder to TRASH.
e2e_keys C-d
e2e_wait_for "刪除命盤 1988-05-03-10時-男命 嗎（移到回收筒，可以復原）？（Enter＝N）"
e2e_keys Enter
e2e_wait_gone "刪除命盤"
e2e_wait_for ">1988-05-03 10時      李大同"
e2e_check '-d "$ten"' "the client was deleted after N"
e2e_keys C-d
e2e_wait_for "（Enter＝N）"
e2e_type y
e2e_wait_for "（沒有符合的命盤）"
e2e_check '! -e "$ten" && -f "$home/TRASH/1988-05-03-10時-男命/NOTE.TXT"' "the client is not in TRASH: $(ls "$home/TRASH")"
# The trash view brings it back, name and note with it.
e2e_keys Escape C-t
e2e_wait_for "回收筒  共 1 位"
e2e_wait_for ">1988-05-03 10時      李大同"
e2e_keys Enter
e2e_wait_for "回收筒  共 0 位"
e2e_check '-f "$ten/CHART.RPT" && "$(cat "$ten/NAME.TXT")" == 李大同' "the client was not restored: $(ls "$home")"
e2e_keys Escape
e2e_wait_for "選擇命盤  共 203 位"
e2e_type 李大
e2e_wait_for "符合 1 位"
e2e_keys Enter
menu_on "1988-05-03 【李大同】 10時"
e2e_type q
e2e_wait_exit 10 >/dev/null
rm -rf "$home"/2001-01-01-*

# The note in $EDITOR when it is set.
printf '#!/bin/sh\nprintf "改約週五\\n" >"$1"\n' >"$work/editor"
chmod +x "$work/editor"
e2e_start EDITOR="$work/editor" CHARTSUITE_HOME="$home" sh "$flow"
menu_on "1988-05-03 【李大同】 10時"
e2e_type 6
e2e_keys Enter
e2e_wait_for ">1988-05-03 10時      李大同"
e2e_keys C-n
e2e_wait_for ">1988-05-03 10時      李大同               改約週五"
e2e_keys Escape
menu_on "1988-05-03 【李大同】 10時"
# The same birth entered again and taken in place of the chart: the name
# shown and the note stay with the person.
enter_birth 77 5 3 10
e2e_wait_for "命盤 1988-05-03-10時-男命 已存在，以剛輸入的取代嗎" 15
e2e_type y
e2e_wait_for "[任按一鍵]" 15
e2e_type x
e2e_wait_for "命盤已建立，立即製作本命報表嗎？"
e2e_type n
menu_on "1988-05-03 【李大同】 10時"
e2e_check '"$(cat "$ten/NOTE.TXT")" == 改約週五' "the note went with the replaced chart"

# --- the current client's folder removed by hand ------------------------------
rm -rf "$ten"
e2e_type 2
e2e_keys Enter
e2e_wait_for "已不在工作目錄（資料夾已被移除），請另選命盤。"
e2e_check '"$(e2e_screen)" != *"cannot stat"* && "$(e2e_screen)" != *"工作目錄無法準備"*' \
  "raw messages after a removed folder"
e2e_type x
e2e_wait_for "Enter 改用此命盤"
e2e_check '"$(e2e_screen)" != *李大同*' "the removed client is still listed"
e2e_wait_for ">1966-12-20 08時"
e2e_keys Enter
menu_on "1966-12-20 【男命】"
e2e_check '"$(e2e_screen)" != *0000-00-00*' "a date of nothing on the menu"
e2e_type q
status="$(e2e_wait_exit 10)"
e2e_check '"$status" == 0' "workflow ended with $status"

# --- a folder of the earlier layout: named without the hour, one YEAR.RPT ---
mig="$work/mig-home"
old="$mig/1988-05-03-男命"
mkdir -p "$old" && cp "$home/1988-05-03-23時-男命"/{_CNCALT?.DAT,CHART.RPT} "$old/" &&
  cp "$home/1988-05-03-23時-男命/YEAR-2027.RPT" "$old/YEAR.RPT" || exit 1
printf '1988-05-03-男命\n' >"$mig/current"
e2e_start CHARTSUITE_HOME="$mig" sh "$flow"
menu_on "1988-05-03 【男命】 23時"
e2e_type q
e2e_wait_exit 10 >/dev/null
e2e_check '! -e "$old" && -f "$mig/1988-05-03-23時-男命/YEAR-2027.RPT"' "not renamed: $(ls -R "$mig" | head -20)"
e2e_check '"$(cat "$mig/current")" == 1988-05-03-23時-男命' "current: $(cat "$mig/current")"
# --- the idle limit in a field: said, and the entry kept for the next (1) ----
# The idle limit counts clock minutes; faketime runs BIRTHIN's clock sixty
# times faster, so its two minutes pass in two seconds.
if command -v faketime >/dev/null 2>&1; then
  # faketime preloads its library: a sanitizer build's programs must be
  # told that their runtime need not come first.
  preloaded_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  idle="$work/idle"
  mkdir "$idle" && cd "$idle" || exit 1
  e2e_start "ASAN_OPTIONS=$preloaded_asan" sh -c 'faketime -f "+0 x60" "$1" /C; echo "rc=$?"; sleep 60' sh "$bin/birthin"
  e2e_wait_for "請按各項代號輸入資料."
  e2e_record "$work/idle.out"
  e2e_keys w z
  e2e_wait_for "請輸入民國"
  e2e_type 9
  e2e_wait_for "rc=1" 20
  e2e_record_end
  e2e_check '"$(cat "$work/idle.out")" == *"閒置過久，輸入未儲存"*' "no idle message before the end"
  e2e_check '"$(tr -d "\r" <_CNDRAFT.DAT)" == "__ ______ 2 1 0 "*' "draft: $(cat _CNDRAFT.DAT)"
  cd "$work" || exit 1

  fast="$work/fast"
  fake="$work/idle-bin"
  mkdir "$fake" || exit 1
  for p in termgen luckgen docview batpanel keypick rpt2utf8; do ln -s "$bin/$p" "$fake/$p"; done
  printf '#!/bin/sh\n[ -e "%s" ] && exec faketime -f "+0 x60" "%s/birthin" "$@"\nexec "%s/birthin" "$@"\n' \
    "$fast" "$bin" "$bin" >"$fake/birthin"
  chmod +x "$fake/birthin"
  : >"$fast"
  e2e_start "ASAN_OPTIONS=$preloaded_asan" CHARTSUITE_HOME="$home" CHARTSUITE_BIN="$fake" sh "$flow"
  menu_on "1966-12-20 【男命】"
  e2e_type 1
  e2e_keys Enter
  e2e_wait_for "請按各項代號輸入資料."
  e2e_keys w z
  e2e_wait_for "請輸入民國"
  e2e_type 8
  e2e_wait_for "表格閒置過久而關閉，輸入未儲存；下次選 (1)輸入生辰 可接著輸入。" 20
  e2e_check '-f "$home/draft"' "no draft kept in CHARTSUITE_HOME"
  e2e_type x
  menu_on "1966-12-20 【男命】"
  rm -f "$fast"
  e2e_type 1
  e2e_keys Enter
  e2e_wait_for "上次的輸入因閒置過久而中止，接著輸入嗎？"
  e2e_type y
  e2e_wait_for "接著上次未完成之輸入"
  e2e_check '"$(e2e_screen_colour)" == *$'"'"'\e[41m 女 '"'"'*' "the sex typed before is not chosen"
  e2e_keys '~'
  e2e_wait_for "【女命】" 15
  e2e_type x
  e2e_wait_for "命盤已建立，立即製作本命報表嗎？"
  e2e_type n
  e2e_wait_for "八字命盤作業選單"
  e2e_wait_for "【女命】"
  e2e_check '! -e "$home/draft"' "the draft is still there after it was taken"
  e2e_type q
  e2e_wait_exit 10 >/dev/null
else
  echo "faketime not installed: the idle limit's part skipped"
fi
echo "workflow practice e2e: ok"
