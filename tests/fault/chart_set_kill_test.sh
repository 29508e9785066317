#!/bin/bash
# The chart files change as one set under kill -9 and with two writers at
# once.  The shim slows the commit's calls (rename, fsync, unlink...) so
# that a kill at a random moment lands inside it; after each kill the set,
# as the next reader opens it, is the whole old one or the whole new one,
# and nothing of the change is left beside it.
#
#   chart_set_kill_test.sh BIN_DIR SHIM [KILLS]
bin=$1 shim=$2 kills=${3:-30}
tool=$bin/chart_set_tool
[ -x "$tool" ] && [ -f "$shim" ] || { echo "missing $tool or $shim"; exit 1; }
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
set_dir=$work/set
mkdir "$set_dir"
# A sanitizer build's programs accept the shim ahead of their runtime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
export CHARTSUITE_SLOW_US=2000
failures=0 interrupted=0

slowly() { LD_PRELOAD=$shim "$@"; }
# pause_ms N: a pause of up to N milliseconds, at random.
pause_ms() { sleep "$(printf '0.%03d' $((RANDOM % $1)))"; }
# left_behind: true when a change's files are in the folder (a kill inside
# a commit).
left_behind() { ls -A "$set_dir" | grep -q -e '^\.set-commit' -e '\.set-new$'; }
check() {
  local what=$1 out
  if ! out=$("$tool" check "$set_dir"); then
    echo "FAIL ($what): $out"
    failures=$((failures + 1))
  elif [ "$out" != 1 ] && [ "$out" != 2 ]; then
    echo "FAIL ($what): no set after the first one was written ($out)"
    failures=$((failures + 1))
  fi
}

"$tool" write "$set_dir" 1 || { echo "FAIL: the first set was not written"; exit 1; }

# One writer, killed at a random moment.
for ((i = 1; i <= kills; ++i)); do
  slowly "$tool" write "$set_dir" $((i % 2 + 1)) &
  pid=$!
  pause_ms 70
  kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null
  left_behind && interrupted=$((interrupted + 1))
  check "kill $i"
done

# Two writers of different births at once, now and then one of them killed.
for ((i = 1; i <= kills / 3 + 1; ++i)); do
  slowly "$tool" write "$set_dir" 1 &
  a=$!
  slowly "$tool" write "$set_dir" 2 &
  b=$!
  killed=""
  if ((RANDOM % 2)); then
    pause_ms 120
    killed=$([ $((RANDOM % 2)) = 0 ] && echo $a || echo $b)
    kill -9 "$killed" 2>/dev/null
  fi
  wait $a; rc_a=$?
  wait $b; rc_b=$?
  for p in a b; do
    rc=rc_$p pid=${!p}
    if [ "$pid" != "$killed" ] && [ "${!rc}" != 0 ]; then
      echo "FAIL (two writers $i): writer $p ended with ${!rc}"
      failures=$((failures + 1))
    fi
  done
  left_behind && interrupted=$((interrupted + 1))
  check "two writers $i"
done

echo "$kills kills, $interrupted inside a commit, $failures failures"
# Kills that never met a commit would prove nothing.
[ "$interrupted" -gt 0 ] || { echo "FAIL: no kill landed inside a commit"; exit 1; }
[ "$failures" = 0 ]
