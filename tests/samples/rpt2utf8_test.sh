#!/bin/sh
# rpt2utf8, the report reader for use outside the suite: a table of inputs
# (printf strings) with the wanted UTF-8 (hex); the screen width of every
# line of a real report against its Big5 bytes; files, standard input, a
# file that cannot be read, an output that cannot be written, --help and
# --version.  $1: directory of the programs, $2: share/chartsuite of the
# build, $3: this directory, $4: the suite's version.
. "$3/lib.sh"
version=$4
cd "$work" || exit 1
hex() { od -An -tx1 | tr -d ' \n'; }

# The page-end line for page N, in hex.
pe1=$(printf '=== 第 1 頁完 ===\n' | hex)
pe2=$(printf '=== 第 2 頁完 ===\n' | hex)

# case NAME INPUT WANT: INPUT (Big5, as printf's format) on standard input
# gives WANT (hex) and exit code 0.
case_() {
  printf "$2" >in
  "$bin/rpt2utf8" <in >out 2>err
  rc=$?
  got=$(hex <out)
  [ "$rc" = 0 ] || fail "$1: exit code $rc"
  [ -s err ] && fail "$1: message $(cat err)"
  [ "$got" = "$3" ] || fail "$1: $got, wanted $3"
}
#     NAME            INPUT (Big5)                  WANT (UTF-8)
case_ ascii           'abc\n'                        6162630a
case_ crlf-to-lf      'a\r\nb\r\n'                   610a620a
case_ lone-cr-kept    'a\rb\n'                       610d620a
case_ no-last-lf      'a\r\nb'                       610a62
case_ hanzi           '\245\322\244\154\r\n'         e794b2e5ad900a
# Box drawing is one cell in UTF-8: its line goes on in the second cell.
case_ box-line        '\242\167\242\167\r\n'         e29480e29480e29480e294800a
case_ box-corner      '\242\172\r\n'                 e2948ce294800a
case_ box-right-end   '\242\173\r\n'                 e29490200a
case_ box-vertical    '\242\170a\r\n'                e2948220610a
case_ dot-narrow      '\241\105\r\n'                 e280a7200a
case_ ff-after-text   'ab\f\r\ncd\r\n'               6162"0a$pe1"63640a
case_ ff-alone        '\f\r\n'                       "$pe1"
case_ ff-at-start     '\fab\r\n'                     "$pe1"61620a
case_ ff-in-text      'a\fb\r\n'                     61"0a$pe1"620a
case_ two-pages       'a\f\r\nb\f\r\n'               610a"$pe1"620a"$pe2"
case_ trail-is-ascii  '\263\134\r\n'                 e8a8b10a
case_ lone-lead       'a\244\r\n'                    61efbfbd0a
case_ empty-lines     '\r\n\r\n'                     0a0a

# --ambiguous=wide: for a terminal that draws box drawing and the other
# ambiguous-width characters in two cells, they get no filler; the wide
# ideographs and the narrow-everywhere characters (U+0250) keep their cells.
wide_() {
  printf "$2" >in
  "$bin/rpt2utf8" --ambiguous=wide in >out 2>err || fail "$1: exit code $?"
  got=$(hex <out)
  [ "$got" = "$3" ] || fail "$1 (--ambiguous=wide): $got, wanted $3"
}
#     NAME            INPUT (Big5)                  WANT (UTF-8)
wide_ box-line        '\242\167\242\167\r\n'         e29480e294800a
wide_ box-right-end   '\242\173\r\n'                 e294900a
wide_ dot             '\241\105\r\n'                 e280a70a
wide_ hanzi           '\245\322\r\n'                 e794b20a
wide_ ipa-narrow      '\310\366\r\n'                 c990200a
"$bin/rpt2utf8" --ambiguous=narrow in >out 2>err || fail "--ambiguous=narrow: exit code $?"
[ "$(hex <out)" = c990200a ] || fail "--ambiguous=narrow: $(hex <out)"
"$bin/rpt2utf8" --ambiguous=double in >out 2>err
[ $? = 1 ] && grep -q ambiguous err || fail "--ambiguous=double: not refused with a message"

# A real report, the natal report of the sample chart: every line is as
# wide on a UTF-8 screen (wc -L counts cells as a terminal does) as its
# Big5 bytes, and its form feeds became the page-end lines.
mkdir run && cd run || exit 1
examples_with sample
setsid -w "$bin/termgen" NATAL.MAP </dev/null >NATAL.RPT 2>/dev/null || fail "natal report: exit code $?"
cd "$work" || exit 1
"$bin/rpt2utf8" run/NATAL.RPT >natal.txt || fail "natal report: exit code $?"
LC_ALL=C tr -d '\r' <run/NATAL.RPT | LC_ALL=C sed 's/\f$//' >natal.big5
[ "$(grep -c '^=== 第 [12] 頁完 ===$' natal.txt)" = 2 ] || fail "natal report: not two page ends"
grep -v '^=== 第 [0-9]* 頁完 ===$' natal.txt >natal.lines
[ "$(wc -l <natal.lines)" = "$(wc -l <natal.big5)" ] || fail "natal report: lines lost or added"
n=0 wide=0
while IFS= read -r u && IFS= read -r b <&3; do
  n=$((n + 1))
  cells=$(printf '%s' "$u" | LC_ALL=C.UTF-8 wc -L)
  bytes=$(printf '%s' "$b" | LC_ALL=C wc -c)
  [ "$cells" -eq "$bytes" ] || fail "natal report line $n: $cells cells for $bytes Big5 bytes: $u"
  [ "$bytes" -gt 60 ] && wide=$((wide + 1))
done <natal.lines 3<natal.big5
[ "$n" -gt 40 ] && [ "$wide" -gt 5 ] || fail "natal report: only $n lines ($wide wide ones) compared"

# Files in turn (page numbers start again in each), "-" for standard input.
printf 'x\f\r\n' >p1
printf 'y\f\r\n' >p2
got=$(printf 'z\r\n' | "$bin/rpt2utf8" p1 - p2 | hex)
[ "$got" = "780a${pe1}7a0a790a${pe1}" ] || fail "files and standard input: $got"
# A file that cannot be read: a message, the others still converted, 1.
"$bin/rpt2utf8" p1 no-such-file p2 >out 2>err
rc=$?
[ "$rc" = 1 ] || fail "unreadable file: exit code $rc"
grep -q no-such-file err || fail "unreadable file: no message naming it: $(cat err)"
[ "$(hex <out)" = "780a${pe1}790a${pe1}" ] || fail "unreadable file: the others not converted"
"$bin/rpt2utf8" . >out 2>err
[ $? = 1 ] && [ -s err ] || fail "a directory read without exit code 1 and a message"
# An output that cannot be written.
if [ -w /dev/full ]; then
  "$bin/rpt2utf8" p1 >/dev/full 2>err
  [ $? = 1 ] && [ -s err ] || fail "a full output without exit code 1 and a message"
fi
# Through an output that exists (a link to a file, a pipe) the output goes
# where it leads, and the link stays a link.
printf 'old\n' >target && ln -s target link
"$bin/rpt2utf8" p1 >link || fail "output through a link: exit code $?"
[ -L link ] && [ "$(hex <target)" = "780a${pe1}" ] || fail "output through a link"
got=$("$bin/rpt2utf8" p1 >/dev/stdout | hex)
[ "$got" = "780a${pe1}" ] || fail "output to /dev/stdout: $got"

# --help and --version on standard output, exit code 0.
"$bin/rpt2utf8" --help >out 2>err
[ $? = 0 ] && grep -q '^用法: rpt2utf8' out && [ ! -s err ] || fail "--help"
[ "$("$bin/rpt2utf8" --version)" = "rpt2utf8 (chartsuite) $version" ] || fail "--version"

[ $fails = 0 ] || { echo "$fails failure(s)"; exit 1; }
echo "rpt2utf8: ok"
