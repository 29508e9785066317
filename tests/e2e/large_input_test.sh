#!/bin/bash
# Readers of a large input keep one line's worth of it: a file of 256 MB
# without a line end as rpt2utf8's input, as TERMGEN's and LUCKGEN's MAP,
# TEXT, DATA and script files, as the settings file, as DOCVIEW's NDX.REF
# and as BATPANEL's menu, each run under a limit on its memory, and its peak
# (the resident set that /usr/bin/time measures) below 16 MB.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
[[ -x /usr/bin/time ]] || { echo "no /usr/bin/time"; exit 77; }
bin="$(cd "$1" && pwd)"
# A sanitizer build's shadow memory is no measure of the reader's.
if ldd "$bin/termgen" 2>/dev/null | grep -q libasan; then echo "sanitizer build"; exit 77; fi
limit_kb=16384

e2e_workdir
cd "$work" || exit 1
head -c $((256 << 20)) /dev/zero | tr '\0' 'a' >BIG
mkdir home
ln -s ../BIG home/settings

# peak WHAT FILE: the peak recorded in FILE is below the limit.
peak() {
  local kb
  kb=$(tail -n 1 "$2")
  [[ $kb =~ ^[0-9]+$ ]] || e2e_fail "$1: no peak measured: $(cat "$2")"
  ((kb < limit_kb)) || e2e_fail "$1: a peak of $kb kB"
  echo "$1: $kb kB"
}
# measured WHAT COMMAND...: COMMAND under a limit of 256 MB of address
# space, its peak checked.
measured() {
  local what=$1
  shift
  (ulimit -v 262144 && CHARTSUITE_HOME="$work/home" /usr/bin/time -o rss -f %M "$@" \
     >/dev/null 2>err </dev/null)
  peak "$what" rss
}

measured rpt2utf8 "$bin/rpt2utf8" BIG
printf 'TASK: T.TSK\nTEXT: BIG\nDATA: BIG\n' >A.MAP
printf 'BIG r\n' >T.TSK
measured "termgen (script, TEXT, DATA, settings)" "$bin/termgen" A.MAP
measured "termgen (MAP)" "$bin/termgen" BIG
printf 'TASK: T.TSK\nTEXT: BIG\nDATA: BIG\nSCOP: 1\n' >L.MAP
measured "luckgen (script, TEXT, DATA)" "$bin/luckgen" L.MAP 2000
measured "luckgen (MAP)" "$bin/luckgen" BIG 2000

# The full-screen readers on a terminal: DOCVIEW's index, BATPANEL's menu.
mkdir doc && ln -s ../BIG doc/NDX.REF
for what in docview batpanel; do
  rm -f rss
  if [[ $what == docview ]]; then
    e2e_start sh -c 'cd doc && ulimit -v 262144 && /usr/bin/time -o ../rss -f %M "$1"; sleep 60' sh "$bin/docview"
  else
    e2e_start sh -c 'ulimit -v 262144 && /usr/bin/time -o rss -f %M "$1" BIG; sleep 60' sh "$bin/batpanel"
  fi
  for ((t = 0; t < 300; ++t)); do
    [[ -s rss ]] && break
    e2e_keys Escape
    sleep 0.1
    [[ -s rss ]] && break
    e2e_keys q
    sleep 0.1
  done
  [[ -s rss ]] || e2e_fail "$what did not end on Esc or q: $(e2e_screen)"
  peak "$what" rss
  e2e_stop
done
echo "large input test passed"
