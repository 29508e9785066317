#!/bin/bash
# The workflow's list of births (item 7, and workflow.sh --import FILE): each
# line of a CSV file becomes a client folder through birthin --chart, the
# same folder and chart files a birth entered with the form makes; a refused
# line is said with its line number and the next one is read.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
bin="$(cd "$1" && pwd)"
flow="$bin/../share/chartsuite/examples/workflow.sh"
[[ -f "$flow" ]] || { echo "no $flow"; exit 1; }
e2e_workdir
home="$work/home"
export LC_ALL=C.UTF-8

cat >"$work/births.csv" <<'CSV'
name,sex,date,time,place
王小明,M,1995-03-15,10,
# a remark
,F,2001-02-03,19:00,"-123.1193,49.2497,America/Vancouver"
bad,X,1995-03-15,10,
short,M,1995-03-15
王小明,M,1995-03-15,10,
nowhere,M,1995-03-15,10,Nowhereville
CSV
printf '陳大文,F,1988-05-10,12:30,Urumqi\r\n' >>"$work/births.csv"

CHARTSUITE_HOME="$home" sh "$flow" --import "$work/births.csv" >"$work/out" 2>&1 </dev/null
rc=$?
out="$(cat "$work/out")"
e2e_check '$rc == 1' "import with refused lines ended with $rc"
e2e_check '"$out" == *"第 5 行不收：選項 --sex"*' "line 5 not refused: $out"
e2e_check '"$out" == *"第 6 行不收：欄位不足"*' "line 6 not refused: $out"
e2e_check '"$out" == *"第 7 行不收：命盤 1995-03-15-10時-王小明 已存在"*' "line 7 not refused: $out"
e2e_check '"$out" == *"第 8 行不收：選項 --place: 查無此地 Nowhereville"*' "line 8: $out"
e2e_check '"$out" == *"建立 3 個命盤，4 行不收"*' "no summary: $out"

# A line without a place gives the files the form gives for that birth.
man="$home/1995-03-15-10時-王小明"
e2e_check '-f "$man/_CNCALT2.DAT" && ! -e "$man/BIRTHPLC.DAT"' "no client $man"
mkdir "$work/direct" && (cd "$work/direct" &&
  "$bin/birthin" --chart --sex M --date 1995-03-15 --time 10 --name 王小明 >CHART.RPT)
for f in _CNCALT0.DAT _CNCALT1.DAT _CNCALT2.DAT CHART.RPT; do
  cmp -s "$man/$f" "$work/direct/$f" || e2e_fail "$f of the list differs from birthin --chart's"
done
# A place: the fourth file, and the chart on the basis time.
woman="$home/2001-02-03-19時00分-女命"
e2e_check '-f "$woman/BIRTHPLC.DAT"' "no BIRTHPLC.DAT in $woman: $(ls "$home")"
e2e_check '"$(grep ^ZONE= "$woman/BIRTHPLC.DAT")" == "ZONE=America/Vancouver"' "zone"
# The last line (CR LF), in Urumqi's summer time: 12:30 on the clock, 11
# standard time.
e2e_check '-d "$home/1988-05-10-11時30分-陳大文"' "no Urumqi client: $(ls "$home")"

# A missing file is said, and nothing is made.
CHARTSUITE_HOME="$work/other" sh "$flow" --import "$work/none.csv" >"$work/out2" 2>&1 </dev/null
rc=$?
e2e_check '$rc == 1 && "$(cat "$work/out2")" == *"沒有名單檔"*' "missing list: $rc"
exit 0
