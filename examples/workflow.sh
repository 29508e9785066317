#!/bin/sh
# workflow.sh: the suite's working road, as its batch files ran it.  A
# BATPANEL menu offers: enter a birth (BIRTHIN), the natal report (TERMGEN),
# the yearly and the monthly luck report for a chosen year (LUCKGEN), reading
# the reports and the manual (DOCVIEW), the sample chart, and quit.  KEYPICK
# asks the yes/no questions.  Like "if errorlevel", the script branches only
# on the programs' exit codes.
#
# It runs from any directory.  Its working files (the chart, the reports,
# the copies of the scripts) live in $CHARTSUITE_HOME, by default
# $HOME/.chartsuite; nothing is written next to the script.
#
#   CHARTSUITE_HOME  working directory (created when missing)
#   CHARTSUITE_BIN   directory of the six programs (default: ../../../bin
#                    from this script, the layout of the build tree and of
#                    an installed suite; else the programs on PATH)
#   CHARTSUITE_SAMPLE=1  start on the sample chart even when a chart exists

here=$(cd "$(dirname "$0")" && pwd) || exit 1
share=$(dirname "$here")
# The examples of the source tree are UTF-8; the programs read the Big5
# copies that the build makes beside the built script.
if [ -f "$here/CMakeLists.txt" ]; then
  echo "workflow.sh: this is the source copy; start ./run-suite, or the built" \
       "build/share/chartsuite/examples/workflow.sh" >&2
  exit 1
fi
home=${CHARTSUITE_HOME:-${HOME:?}/.chartsuite}

bin=${CHARTSUITE_BIN:-$share/../../bin}
if [ ! -x "$bin/batpanel" ]; then
  found=$(command -v batpanel 2>/dev/null) && bin=$(dirname "$found")
fi
for p in birthin termgen luckgen docview batpanel keypick; do
  if [ ! -x "$bin/$p" ]; then
    echo "workflow.sh: the program $p is missing (looked in $bin)" >&2
    exit 1
  fi
done
if [ ! -f "$here/WORKFLOW.MNU" ]; then
  echo "workflow.sh: the Big5 example files are missing beside $0 (build the suite first)" >&2
  exit 1
fi

mkdir -p "$home/MANUAL" || exit 1
cd "$home" || exit 1

# The suite's own files are refreshed on every start; the chart and the
# reports are the user's and stay.
for f in "$here"/*.MAP "$here"/*.TSK "$here"/*.SCR "$here"/*.MNU "$here"/*.NDX \
         "$here/NATAL.DAT" "$here/LUCKSTAR.DAT"; do
  cp "$f" . || exit 1
done
[ -f LUCKDATA.DAT ] || cp "$here/LUCKDATA.DAT" . || exit 1
if [ -d "$share/manual" ]; then
  cp "$share"/manual/* MANUAL/ || exit 1
fi

use_sample() {
  cp "$here/SAMPLE/_CNCALT2.DAT" "$here/SAMPLE/CHART.RPT" . || return 1
  rm -f NATAL.RPT YEAR.RPT MONTH.RPT
}
if [ ! -f _CNCALT2.DAT ] || [ "${CHARTSUITE_SAMPLE:-0}" = 1 ]; then
  use_sample || exit 1
fi

# The index of the working directory: one line per report that exists and
# the manual, picked by name from REPORTS.NDX (Big5 bytes, so grep in C).
make_index() {
  : >NDX.REF
  for r in CHART NATAL YEAR MONTH; do
    [ -f "$r.RPT" ] && LC_ALL=C grep "^$r " REPORTS.NDX >>NDX.REF
  done
  LC_ALL=C grep "^MANUAL " REPORTS.NDX >>NDX.REF
}

clear_screen() { printf '\033[H\033[2J'; }

# ask PROMPT: KEYPICK with the keys Y and N; true for Y (exit code 1).
ask() {
  printf '\n'
  "$bin/keypick" "$1" Y N
  [ $? -eq 1 ]
}

# pause PROMPT: KEYPICK in any-key mode (the prompt becomes 任按一鍵).
pause() {
  printf '%s\n' "$1"
  "$bin/keypick"
}

read_reports() {
  make_index
  "$bin/docview"
  cd "$home" || exit 1
}

# The year of a luck report, typed on the terminal.  LUCKGEN itself checks
# it: a year outside 1912..2010 ends it with its own message; an empty or
# non-numeric answer reads as 0, which keeps the year of LUCKSTAR.DAT.
ask_year() {
  clear_screen
  printf '%s' "請輸入西元年份（1912..2010）："
  read -r year || year=""
}

# prepare: the natal pillars and the nine major-luck periods into the DATA
# file LUCKDATA.DAT that LUCKGEN reads (TERMGEN with LUCKPREP.MAP).
prepare() {
  "$bin/termgen" LUCKPREP.MAP >PREP.LOG
}

natal_report() {
  clear_screen
  "$bin/termgen" NATAL.MAP >NATAL.RPT
  if [ $? -eq 0 ]; then
    ask "本命報表 NATAL.RPT 已完成，立即閱讀嗎？" && read_reports
  else
    rm -f NATAL.RPT
    pause "本命報表未能完成。"
  fi
}

# luck_report MAP REPORT: a yearly or monthly report for the year asked.
luck_report() {
  ask_year
  if ! prepare; then
    pause "大運資料未能準備（TERMGEN LUCKPREP.MAP）。"
    return
  fi
  clear_screen
  "$bin/luckgen" "$1" "$year" >"$2.NEW"
  if [ $? -eq 0 ]; then
    mv "$2.NEW" "$2"
    ask "報表 $2 已完成，立即閱讀嗎？" && read_reports
  else
    rm -f "$2.NEW"
  fi
}

enter_birth() {
  clear_screen
  "$bin/birthin" /N >CHART.NEW
  if [ $? -eq 0 ]; then
    mv CHART.NEW CHART.RPT
    rm -f NATAL.RPT YEAR.RPT MONTH.RPT
    ask "命盤已建立，立即製作本命報表嗎？" && natal_report
  else
    rm -f CHART.NEW
  fi
}

item=1
while :; do
  clear_screen
  "$bin/batpanel" WORKFLOW.MNU $item
  rc=$?
  [ $rc -ne 0 ] && item=$rc
  case $rc in
    1) enter_birth ;;
    2) natal_report ;;
    3) luck_report YEARLUCK.MAP YEAR.RPT ;;
    4) luck_report MONTHLUK.MAP MONTH.RPT ;;
    5) read_reports ;;
    6) use_sample && pause "已改用範例命盤（民國55年12月20日8時生，男命）。" ;;
    *) break ;;
  esac
done
clear_screen
exit 0
