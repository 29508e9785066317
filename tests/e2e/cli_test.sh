#!/bin/bash
# --help, -h and --version of every program: on standard output with exit
# code 0, without a terminal (a session of its own, no /dev/tty) and on
# one; in Big5 under a Big5 locale; an unwritable standard output gives 1.
# The programs' own switches are left to them ("/?" of keypick: its box on
# the error stream, exit code 1; "-h" of keypick is a prompt).
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
bin="$(cd "$1" && pwd)"
programs=(birthin termgen luckgen docview batpanel keypick)
version="$(sed -n 's/^project(chartsuite VERSION \([0-9.]*\).*/\1/p' "$2/CMakeLists.txt")"
[[ -n "$version" ]] || { echo "no version in CMakeLists.txt"; exit 1; }
e2e_require setsid

e2e_workdir
cd "$work" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a program without a controlling terminal; its streams in out, err.
run_detached() {
  LC_ALL=C.UTF-8 setsid -w "$@" </dev/null >out 2>err
}

for p in "${programs[@]}"; do
  [[ -x "$bin/$p" ]] || fail "no $bin/$p"
  asks=(--help)
  [[ $p != keypick ]] && asks+=(-h)
  for a in "${asks[@]}"; do
    run_detached "$bin/$p" "$a"; rc=$?
    [[ $rc == 0 ]] || fail "$p $a: exit code $rc"
    [[ ! -s err ]] || fail "$p $a wrote on standard error: $(cat err)"
    grep -q "^用法: $p" out || fail "$p $a: no usage line: $(head -3 out)"
    grep -q '^結束碼:' out || fail "$p $a: no exit codes"
    grep -q "man $p" out || fail "$p $a: no reference to the manual page"
    iconv -f UTF-8 -t UTF-8 out >/dev/null || fail "$p $a: help is not UTF-8"
  done
  # Asked after other arguments too, and before anything is read.
  run_detached "$bin/$p" NOSUCH.MAP --help; rc=$?
  [[ $rc == 0 && ! -s err ]] || fail "$p NOSUCH.MAP --help: exit code $rc, $(cat err)"
  run_detached "$bin/$p" --version; rc=$?
  [[ $rc == 0 ]] || fail "$p --version: exit code $rc"
  [[ "$(cat out)" == "$p (chartsuite) $version" ]] || fail "$p --version: $(cat out)"
  [[ ! -s err ]] || fail "$p --version wrote on standard error: $(cat err)"
  LC_ALL=C.UTF-8 setsid -w "$bin/$p" --help </dev/null >/dev/full 2>err; rc=$?
  [[ $rc == 1 ]] || fail "$p --help >/dev/full: exit code $rc"
  grep -q "^$p: " err || fail "$p --help >/dev/full: no message: $(cat err)"
done

# keypick keeps "-h" as a prompt and "/?" as its own help box.
run_detached "$bin/keypick" -h; rc=$?
[[ $rc == 0 && ! -s out ]] || fail "keypick -h: exit code $rc, output $(cat out)"
grep -q "沒有終端機" err || fail "keypick -h did not run as a prompt: $(cat err)"
run_detached "$bin/keypick" /?; rc=$?
[[ $rc == 1 && ! -s out && -s err ]] || fail "keypick /?: exit code $rc"

# Under a Big5 locale the help is Big5 (when one can be built here).
if localedef -f BIG5 -i zh_TW "$work/zh_TW.BIG5" >/dev/null 2>&1; then
  LOCPATH="$work" LC_ALL=zh_TW.BIG5 setsid -w "$bin/termgen" --help </dev/null >out 2>err
  [[ $? == 0 ]] || fail "termgen --help under Big5: $(cat err)"
  [[ "$(iconv -f BIG5 -t UTF-8 out | head -1)" == "用法: termgen MAP檔" ]] ||
    fail "termgen --help under Big5 is not Big5: $(head -c 40 out | od -c | head -2)"
else
  echo "no Big5 locale: its case skipped"
fi

# On a terminal: the help on the shell's screen, nothing switched or cleared.
e2e_require_tmux
for p in "${programs[@]}"; do
  e2e_start sh -c 'echo BEFORE; "$1" --help | tail -3; "$1" --help >/dev/null; echo "rc=$?"; "$1" --version; sleep 30' sh "$bin/$p"
  e2e_wait_for "(chartsuite)"
  e2e_check '"$(e2e_row 1)" == BEFORE' "$p --help cleared the screen"
  e2e_check '"$(e2e_screen)" == *"man $p"*' "$p --help not shown"
  e2e_check '"$(e2e_screen)" == *rc=0*' "$p --help: not exit code 0"
  e2e_check '"$(e2e_screen)" == *"$p (chartsuite) $version"*' "$p --version not shown"
  e2e_check '"$(e2e_pane "#{alternate_on}")" == 0' "$p --help switched the screen"
  e2e_stop
done
# With standard output itself the terminal.
e2e_start sh -c '"$1" --help; echo "rc=$?"; sleep 30' sh "$bin/birthin"
e2e_wait_for "rc=0"
e2e_check '"$(e2e_screen)" == *"man birthin"*' "birthin --help not shown on the terminal"
e2e_check '"$(e2e_pane "#{alternate_on} #{cursor_flag}")" == "0 1"' "birthin --help touched the terminal"
echo "all help and version answers as expected"
