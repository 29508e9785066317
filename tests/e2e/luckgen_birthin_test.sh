#!/bin/bash
# LUCKGEN on the real terminal, from a chart made by BIRTHIN: a man born
# 15 March 1970 (ROC 59) at 12:00 is entered into BIRTHIN's form; its
# _CNCALT2.DAT is the TEXT file of a yearly run over 1990..2000, whose
# report (standard output, redirected) must be the expected bytes while
# the progress trace stands on the screen at the SHOW place (17, 12).
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bindir="$(cd "$1" && pwd)"
[[ -x "$bindir/birthin" && -x "$bindir/luckgen" ]] || { echo "birthin or luckgen not built: skipped"; exit 77; }
e2e_require iconv

e2e_workdir
cp "$2"/tests/luckgen/data/* "$work"/
cd "$work"
rm -f _CNCALT2.DAT

e2e_start sh -c '"$1"; echo "rc=$?"; sleep 60' sh "$bindir/birthin"
e2e_wait_for "請按各項代號輸入資料."
e2e_keys q a z 59 Enter 3 Enter 15 12 '~'
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=0*' "birthin did not end with exit code 0"
e2e_stop
[[ -f _CNCALT2.DAT ]] || e2e_fail "birthin wrote no _CNCALT2.DAT"

e2e_start sh -c '"$1" YEAR.MAP 1990 > REPORT.RPT; echo "rc=$?"; sleep 60' sh "$bindir/luckgen"
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=0*' "luckgen did not end with exit code 0"
e2e_check '"$(e2e_row 12)" == "                分析:民國 89年運勢"*' "trace row 12: $(e2e_row 12)"
head -c "$(wc -c < REPORT.RPT)" EXPECTED.RPT > expected_year.rpt
[[ -s REPORT.RPT ]] || e2e_fail "empty report"
cmp -s REPORT.RPT expected_year.rpt || e2e_fail "report differs: $(diff <(iconv -f big5 -t utf-8 expected_year.rpt) <(iconv -f big5 -t utf-8 REPORT.RPT))"
[[ $(tr -d '\r' < REPORT.RPT | wc -l) == 12 ]] || e2e_fail "the yearly report is not 12 lines"
echo "luckgen with a birthin chart passed"
