#!/bin/bash
# LUCKGEN end to end: a yearly report over 1990..2000 and a monthly report
# over a solar year, appended to it as a batch file would, from a chart
# file, a DATA file with the natal pillars and the major-luck periods, and
# two small scripts.  The report bytes must match exactly; the traces go to
# standard error and never into the report.
set -u
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src"/tests/luckgen/data/* "$work"/
cd "$work" || exit 1
# No controlling terminal: messages then go to standard error and no key
# wait can block the test.
detach=()
command -v setsid >/dev/null && detach=(setsid -w)

"${detach[@]}" "$bin"/luckgen YEAR.MAP 1990 > REPORT.RPT 2> year.err || { echo "yearly run failed: $?"; exit 1; }
"${detach[@]}" "$bin"/luckgen MONTH.MAP 1995 >> REPORT.RPT 2> month.err || { echo "monthly run failed: $?"; exit 1; }
if ! cmp -s REPORT.RPT EXPECTED.RPT; then
  echo "report differs from the expected bytes:"
  diff <(iconv -f big5 -t utf-8 EXPECTED.RPT) <(iconv -f big5 -t utf-8 REPORT.RPT)
  exit 1
fi

# A report that cannot be written (a full disk) ends with a message and exit
# code 1, not with the exit code of a finished run.
if [ -w /dev/full ]; then
  LC_ALL=C.UTF-8 "${detach[@]}" "$bin"/luckgen YEAR.MAP 1990 > /dev/full 2> full.err < /dev/null
  code=$?
  [ "$code" -eq 1 ] || { echo "unwritten report: exit $code"; exit 1; }
  grep -q '報表無法寫到標準輸出' full.err || { echo "no message for the unwritten report"; exit 1; }
fi

# The help text goes to standard output with exit code 0.
"${detach[@]}" "$bin"/luckgen "/?" > help.txt 2>/dev/null || { echo "help: exit $?"; exit 1; }
grep -q "^//DATA: @ref8zr0.dat" help.txt || { echo "help text lacks the MAP lines"; exit 1; }

# A missing MAP file ends with exit code 1 and writes no report.
"${detach[@]}" "$bin"/luckgen NOSUCH.MAP 1995 > none.rpt 2>/dev/null < /dev/null
code=$?
[ "$code" -eq 1 ] || { echo "missing MAP file: exit $code"; exit 1; }
[ ! -s none.rpt ] || { echo "missing MAP file wrote a report"; exit 1; }

# On a terminal, after the shell's own lines: the message is written where
# the cursor stood (its Chinese beside its "-->"), the key pause on the next
# row, and the shell goes on at the start of a line of its own.
if command -v tmux >/dev/null 2>&1; then
  source "$src/tests/e2e/lib.sh"
  trap 'e2e_stop; rm -rf "$work"' EXIT
  e2e_start sh -c 'seq 1 5; "$1"; echo "rc=$?"; sleep 30' sh "$bin/luckgen"
  e2e_wait_for "任按一鍵"
  e2e_check '"$(e2e_row 6)" == "--> 參數不足，請檢查參數！"' "message not at the cursor: $(e2e_screen | head -8)"
  e2e_check '"$(e2e_row 7)" == "$(printf "%26s" "")任按一鍵.."' "key pause not below the message: $(e2e_row 7)"
  e2e_check '"$(e2e_row 1)" == 1' "the shell's lines were overwritten: $(e2e_row 1)"
  e2e_keys x
  e2e_wait_for "rc="
  e2e_check '"$(e2e_row 8)" == "rc=1"' "the shell did not go on at a line of its own: $(e2e_screen | head -9)"
  e2e_stop
fi
exit 0
