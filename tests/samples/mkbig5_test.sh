#!/bin/sh
# mkbig5, the converter that builds the Big5 examples and manual: a table
# of inputs (as printf strings) with the wanted output bytes (hex) or the
# wanted failure.  $1: directory of the programs.
bin=$(cd "$1" && pwd) || exit 1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# case NAME DIRECTION INPUT WANT: DIRECTION is "to-big5" or "to-utf8"; WANT
# is the output in hex, or "error" (exit code 1 and no output file).
case_() {
  name=$1 dir=$2 want=$4
  printf "$3" >in
  rm -f out
  if [ "$dir" = to-utf8 ]; then "$bin/mkbig5" --to-utf8 in out 2>err; else "$bin/mkbig5" in out 2>err; fi
  rc=$?
  if [ "$want" = error ]; then
    [ "$rc" = 1 ] || fail "$name: exit code $rc, wanted 1"
    [ ! -e out ] || fail "$name: output written after an error"
    [ -s err ] || fail "$name: no message"
    return
  fi
  [ "$rc" = 0 ] || { fail "$name: exit code $rc: $(cat err)"; return; }
  got=$(od -An -tx1 out | tr -d ' \n')
  [ "$got" = "$want" ] || fail "$name: $got, wanted $want"
}

case_ lf-to-crlf      to-big5 '\347\224\262\345\255\220\n' a5d2a46c0d0a
case_ crlf-kept-once  to-big5 'A\r\nB\n'                   410d0a420d0a
case_ no-big5-code    to-big5 'x\352\260\200\n'              error
case_ not-utf8        to-big5 'a\377\n'                    error
case_ back-to-utf8    to-utf8 '\245\322\244\154\r\n'       e794b2e5ad900a
case_ ascii-and-ff    to-utf8 'a\fb\r\n'                   610c620a
case_ byte-80         to-utf8 'a\200\r\n'                  error
case_ byte-ff         to-utf8 'a\377\r\n'                  error
case_ lead-at-end     to-utf8 'a\244'                      error
case_ lead-then-lf    to-utf8 '\244\n'                     error

# An output that exists and is no regular file is written through and
# stays what it was: a link to a file, a named pipe, a link to standard
# output (as /dev/stdout is; a link of our own, so that a failure here
# cannot replace the system's).
printf '\245\322\r\n' >big5in
printf 'old\n' >target && ln -s target link
"$bin/mkbig5" --to-utf8 big5in link || fail "through a link: exit code $?"
[ -L link ] || fail "the link was replaced"
[ "$(od -An -tx1 target | tr -d ' \n')" = e794b20a ] || fail "the link's target not written"
if mkfifo fifo 2>/dev/null; then
  timeout 10 sh -c 'od -An -tx1 <fifo' >fifo.got &
  "$bin/mkbig5" --to-utf8 big5in fifo || fail "into a named pipe: exit code $?"
  wait
  [ -p fifo ] || fail "the named pipe was replaced"
  [ "$(tr -d ' \n' <fifo.got)" = e794b20a ] || fail "nothing came through the named pipe"
fi
ln -s /proc/self/fd/1 stdout-link
got=$("$bin/mkbig5" --to-utf8 big5in stdout-link | od -An -tx1 | tr -d ' \n')
[ "$got" = e794b20a ] || fail "through a link to standard output: $got"
[ -L stdout-link ] || fail "the link to standard output was replaced"

"$bin/mkbig5" only-one 2>/dev/null
[ $? = 2 ] || fail "a wrong command line does not end with 2"
"$bin/mkbig5" missing out 2>/dev/null
[ $? = 1 ] || fail "a missing input does not end with 1"

[ $fails = 0 ] || { echo "$fails failure(s)"; exit 1; }
echo "mkbig5: ok"
