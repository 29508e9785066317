#!/bin/sh
# The society's settings file, $CHARTSUITE_HOME/settings, as the programs
# read it: TERMGEN's report carries the banner in its title line and page
# footers, KEYPICK's help box the banner and the BBS line; UTF-8 and Big5
# values; a banner too long for its footer is cut; without the file the
# placeholders stand.  $1: directory of the programs, $2: share/chartsuite
# of the build, $3: this directory.
. "$3/lib.sh"
mkdir "$work/run" && cd "$work/run" || exit 1
examples_with sample

# natal SETTINGS-FILE-TEXT: the natal report (UTF-8 in natal.txt) and
# keypick's help box (help.txt, UTF-8 as the locale is) with that settings file ("-": none).
natal() {
  rm -f "$work/settings"
  [ "$1" = - ] || printf '%s' "$1" >"$work/settings"
  CHARTSUITE_HOME=$work setsid -w "$bin/termgen" NATAL.MAP </dev/null >natal.rpt 2>/dev/null ||
    fail "termgen: exit code $?"
  "$bin/rpt2utf8" natal.rpt >natal.txt
  CHARTSUITE_HOME=$work LC_ALL=C.UTF-8 setsid -w "$bin/keypick" '/?' </dev/null >/dev/null 2>help.txt
}
# footer BANNER: every page of natal.rpt ends with BANNER from column 61.
footer() {
  page_footers natal.rpt 2 "$(printf '%s' "$1" | iconv -f UTF-8 -t BIG5)" || fail "footers do not carry $1"
}

natal -
head -1 natal.txt | grep -q '命理學會02-00000000$' || fail "no placeholder banner: $(head -1 natal.txt)"
footer 命理學會02-00000000
grep -q '命理站BBS:0000-0000' help.txt || fail "no placeholder BBS line in keypick's box"

natal '# our society
BANNER=青巖學會02-27001234
BBS = 青巖站BBS:2700-1234
'
head -1 natal.txt | grep -q '青巖學會02-27001234$' || fail "UTF-8 banner not in the title: $(head -1 natal.txt)"
footer 青巖學會02-27001234
grep -q '青巖學會02-27001234' help.txt || fail "keypick's box without the banner"
# The yearly and monthly reports carry it in their title line too.
"$bin/termgen" LUCKPREP.MAP >/dev/null 2>&1 || fail "luck prep"
for map in YEARLUCK.MAP MONTHLUK.MAP; do
  CHARTSUITE_HOME=$work setsid -w "$bin/luckgen" $map 1995 </dev/null >luck.rpt 2>/dev/null ||
    fail "luckgen $map: exit code $?"
  "$bin/rpt2utf8" luck.rpt | head -1 | grep -q '  男命    青巖學會02-27001234$' ||
    fail "$map: the banner not in the title: $("$bin/rpt2utf8" luck.rpt | head -1)"
done
grep -q '青巖站BBS:2700-1234' help.txt || fail "keypick's box without the BBS line"
grep -q -e '命理學會02-00000000' -e '命理站BBS:0000-0000' help.txt && fail "keypick's box still shows a placeholder"

# A Big5 file, as a DOS editor saves it, with CR LF.
printf 'BANNER=青巖學會\r\n' | iconv -f UTF-8 -t BIG5 >"$work/big5"
natal "$(cat "$work/big5")"
footer 青巖學會

# Longer than the 20 columns from 61 to 80: cut at a character.
natal 'BANNER=青巖命理學會02-2700123456'
footer 青巖命理學會02-27001
[ $(LC_ALL=C awk '/\f/ { print length($0) }' natal.rpt | sort -u) = 82 ] ||
  fail "a long banner's footer is not 80 columns (and FF, CR)"

[ $fails = 0 ] || { echo "$fails failure(s)"; exit 1; }
echo "settings: ok"
