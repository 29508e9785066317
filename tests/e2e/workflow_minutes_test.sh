#!/bin/bash
# A birth given minutes gets a client folder named by them too
# (1985-03-15-08時30分-林美華), entered with the form; a folder named by the
# hour alone is renamed once at start when its chart has minutes, and one
# without minutes keeps its name.  (The list of births: workflow_import_test.)
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bin="$(cd "$1" && pwd)"
flow="$bin/../share/chartsuite/examples/workflow.sh"
[[ -f "$flow" ]] || { echo "no $flow"; exit 1; }
e2e_workdir
home="$work/home"
mkdir "$home" || exit 1

# Two clients of the hour-alone naming, made as the form makes them: one
# with minutes and a place, one with neither.
for client in "1990-06-01-09時-陳大文 M 1990-06-01 09:45 121.5,25.04,Asia/Taipei 陳大文" \
            "1990-06-01-10時-男命 M 1990-06-01 10 '' ''"; do
  eval "set -- $client"
  mkdir "$home/$1" && (cd "$home/$1" && "$bin/birthin" --chart --sex "$2" --date "$3" --time "$4" \
    ${5:+--place "$5"} ${6:+--name "$6"} >CHART.RPT) || { echo "cannot make $1"; exit 1; }
done
printf '%s\n' 1990-06-01-09時-陳大文 >"$home/current"

e2e_start CHARTSUITE_HOME="$home" sh "$flow"
e2e_wait_for "八字命盤作業選單"
e2e_wait_for "目前命盤：1990-06-01 【陳大文 先生】 09時45分"
e2e_check '-f "$home/1990-06-01-09時45分-陳大文/BIRTHPLC.DAT" && ! -e "$home/1990-06-01-09時-陳大文"' \
  "the folder with minutes not renamed: $(ls "$home")"
e2e_check '"$(cat "$home/current")" == 1990-06-01-09時45分-陳大文' "current: $(cat "$home/current")"
e2e_check '-f "$home/1990-06-01-10時-男命/CHART.RPT"' "the folder without minutes changed: $(ls "$home")"

# (1) 林美華, woman, 國曆 74 (1985) 3 15, 08:30, a place given as coordinates.
e2e_type 1
e2e_keys Enter
e2e_wait_for "請按各項代號輸入資料."
e2e_keys w e
e2e_type 林
e2e_keys Enter
e2e_type 美華
e2e_wait_for "美華"
e2e_type z
e2e_wait_for "請輸入民國"
e2e_type 74
e2e_keys Enter
e2e_wait_for "請輸入月份"
e2e_type 3
e2e_keys Enter
e2e_wait_for "請輸入[國曆]的日期"
e2e_type 15
e2e_wait_for "請輸入時間"
e2e_type 08
e2e_wait_for " 8時"
e2e_type m30
e2e_wait_for "30分"
e2e_type p121.5,25.04,Asia/Taipei
e2e_keys Enter
e2e_wait_for "121.5"
e2e_type '~'
e2e_wait_for "[任按一鍵]"
e2e_type x
e2e_wait_for "命盤已建立，立即製作本命報表嗎？"
e2e_type n
e2e_wait_for "目前命盤：1985-03-15 【林美華 小姐】 08時30分"
e2e_check '-f "$home/1985-03-15-08時30分-林美華/CHART.RPT"' "no folder with the minutes: $(ls "$home")"
e2e_check '"$(cat "$home/current")" == 1985-03-15-08時30分-林美華' "current: $(cat "$home/current")"
exit 0
