#!/bin/sh
# The sample suite's reports against expected reports.  Every case runs a
# program on a copy of the Big5 examples in a fresh directory, turns the
# report into UTF-8 (with the suite's own Big5 table, mkbig5 --to-utf8) and
# compares it byte for byte with expected/<case>.txt.  The expected reports
# were checked by hand against the calendar tables (term days, day pillars)
# and the relation tables (ten gods, clashes, combinations, stars).
# $1: directory of the programs, $2: share/chartsuite of the build,
# $3: this directory.
. "$3/lib.sh"

# fresh CHART: a directory with the examples and the chart's _CNCALT2.DAT
fresh() {
  rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run" || exit 1
  examples_with "$1"
}

# check CASE RC COMMAND...: runs COMMAND without a terminal (so messages go
# to standard error and nothing waits for a key), wants exit code RC and
# the report of expected/CASE.txt.
check() {
  name=$1 want=$2
  shift 2
  setsid -w "$@" </dev/null >"$name.out" 2>"$name.err"
  rc=$?
  [ "$rc" = "$want" ] || fail "$name: exit code $rc, wanted $want: $(cat "$name.err")"
  "$bin/mkbig5" --to-utf8 "$name.out" "$name.txt" || { fail "$name: report is not Big5"; return; }
  if ! cmp -s "$name.txt" "$here/expected/$name.txt"; then
    fail "$name: report differs from expected/$name.txt"
    diff "$here/expected/$name.txt" "$name.txt" | head -20
  fi
}

# --- the sample chart: natal report, the luck preparation, luck reports ---
fresh sample
check natal 0 "$bin/termgen" NATAL.MAP
# footers REPORT N: REPORT (Big5) has N pages, and every page ends with the
# footer: the society's banner (as the title line carries it after 4 blanks)
# from column 61, then a form feed.
footers() {
  page_footers "$1" "$2" \
    "$(LC_ALL=C awk '{ sub(/\r$/, ""); print substr($0, index($0, "    ") + 4); exit }' "$1")" ||
    fail "$1: not $2 pages each ending with the footer in column 61"
}
footers natal.out 2
check prep 0 "$bin/termgen" LUCKPREP.MAP
# LUCKDATA.DAT now holds the pillars in cells 1..8 and period k at 301+50k.
cells=$(sed -n '2,9p;253,256p;302,306p;702,706p' LUCKDATA.DAT | tr -d '\r' | tr '\n' ' ')
[ "$cells" = "3 7 7 1 10 2 3 5 7 1 9 0 6 8 2 8 6 86 6 10 6 8 " ] ||
  fail "prep: cells of LUCKDATA.DAT: $cells"
check year1995 0 "$bin/luckgen" YEARLUCK.MAP 1995
check month1995 0 "$bin/luckgen" MONTHLUK.MAP 1995
# twelve_months YEAR: the monthly report of YEAR ends with exit code 0 and
# holds twelve months; monthYEAR.txt is its UTF-8 copy.
twelve_months() {
  setsid -w "$bin/luckgen" MONTHLUK.MAP "$1" </dev/null >"month$1.out" 2>"month$1.err" ||
    fail "month$1: exit code $?"
  "$bin/mkbig5" --to-utf8 "month$1.out" "month$1.txt" || fail "month$1: report is not Big5"
  [ "$(grep -c '月柱：' "month$1.txt")" = 12 ] || fail "month$1: not twelve months"
}
# The months of 2010 run into January 2011: December's end and January's
# terms come from the row of 2011 (小寒 6 January, 大寒 20 January, 立春
# 4 February 2011).
twelve_months 2010
grep -q '^月令：12月 7日至 1月 5日$' month2010.txt || fail "month2010: December's end"
grep -q '^節氣：小寒 1月 6日　　大寒 1月20日$' month2010.txt || fail "month2010: January's terms"
grep -q '^月令： 1月 6日至 2月 3日$' month2010.txt || fail "month2010: January's end"
if grep -E '超出|13月| 0日|-[0-9]+日' month2010.txt; then fail "month2010: a note of a month beyond the calendar"; fi
# The months of 2100: twelve from February; December ends with the 小寒 of
# 5 January 2101, and January 2101, the 丑 month of 2100, has its terms and
# its end from the row of 2101 (大寒 20 January, 立春 4 February).
twelve_months 2100
grep -q '^月令：12月 7日至 1月 4日$' month2100.txt || fail "month2100: December's end"
grep -q '^節氣：小寒 1月 5日　　大寒 1月20日$' month2100.txt || fail "month2100: January's terms"
grep -q '^月令： 1月 5日至 2月 3日$' month2100.txt || fail "month2100: January's end"
if grep -q '年度已超出範圍了' month2100.err; then fail "month2100: stopped: $(cat month2100.err)"; fi
if grep -E '超出|13月| 0日|-[0-9]+日|民國190' month2100.txt; then fail "month2100: days outside the calendar"; fi
# Months past the solar year 2100: the run stops before February 2101 with
# its message and exit code 1, the report holding the months before it.
LC_ALL=C sed 's/^RANG: 12 /RANG: 13 /' MONTHLUK.MAP >MONTH13.MAP
setsid -w "$bin/luckgen" MONTH13.MAP 2100 </dev/null >month13.out 2>month13.err
rc=$?
[ "$rc" = 1 ] || fail "month13: exit code $rc, wanted 1"
grep -q '年度已超出範圍了\.\.' month13.err || fail "month13: no stop message: $(cat month13.err)"
cmp -s month13.out month2100.out || fail "month13: not the twelve months of 2100"
# This year and the months across its end.
check year2026 0 "$bin/luckgen" YEARLUCK.MAP 2026
check month2026 0 "$bin/luckgen" MONTHLUK.MAP 2026
# Two years across the start of the first major-luck period (age 6, 1971).
LC_ALL=C sed 's/^RANG: 1 /RANG: 2 /' YEARLUCK.MAP >YEAR2.MAP
check year1970 0 "$bin/luckgen" YEAR2.MAP 1970
# A year outside the calendar: message 203, exit code 1, an empty report;
# 2100 is the last year taken.
check year2101 1 "$bin/luckgen" YEARLUCK.MAP 2101
grep -q '1912\.\.2100之間' year2101.err || fail "year2101: no range message: $(cat year2101.err)"
setsid -w "$bin/luckgen" YEARLUCK.MAP 2100 </dev/null >year2100.out 2>/dev/null || fail "year2100: exit code $?"
"$bin/mkbig5" --to-utf8 year2100.out year2100.txt
grep -q '^西元2100年（民國189年）庚申年' year2100.txt || fail "year2100: no report of 2100"

# --- a second chart: a woman born in a yang year (backward periods), in a
# leap month, with a start age raised to 1 ---------------------------------
fresh female
check female_natal 0 "$bin/termgen" NATAL.MAP
footers female_natal.out 2
"$bin/termgen" LUCKPREP.MAP >/dev/null 2>&1 || fail "female prep"
check female_year1995 0 "$bin/luckgen" YEARLUCK.MAP 1995

# --- the client's name in the title lines ----------------------------------
# The working menu adds the name (line 36) and a 1 (line 37) to the chart's
# TEXT file; the three reports then name the client instead of the sex.
fresh sample
printf '林美華\r\n1\r\n' >name.txt
"$bin/mkbig5" name.txt name.big5 && cat name.big5 >>_CNCALT2.DAT || fail "named chart"
"$bin/termgen" LUCKPREP.MAP >/dev/null 2>&1 || fail "named prep"
for c in "termgen NATAL.MAP 八字本命報表" "luckgen YEARLUCK.MAP 1995 八字流年運勢報表" \
         "luckgen MONTHLUK.MAP 1995 八字流月運勢報表"; do
  set -- $c
  eval "title=\${$#}"
  prog=$1
  shift
  args=$(echo "$@" | sed 's/ [^ ]*$//')
  # shellcheck disable=SC2086
  setsid -w "$bin/$prog" $args </dev/null >named.out 2>/dev/null || fail "named $prog: exit code $?"
  "$bin/mkbig5" --to-utf8 named.out named.txt
  [ "$(head -1 named.txt)" = "【$title】  林美華    命理學會02-00000000" ] ||
    fail "named $prog $args: $(head -1 named.txt)"
done

[ $fails = 0 ] || { echo "$fails failure(s)"; exit 1; }
echo "sample reports: ok"
