#!/bin/bash
# The working menu's changes of client folders, under kill -9 and with two
# menus on one home: a replaced client is its whole old folder or its whole
# new one after a kill at any moment (the renames slowed by the fault shim),
# and the next start leaves no half change behind; two menus started at
# once on an empty home make one sample client, and a menu that finds the
# home locked says it waits; a report whose chart was replaced while it was
# made does not land; a folder that cannot be written is said and the menu
# comes back; a signal at the year question ends the menu with the
# terminal restored at once.
# $1: directory of the built programs, $2: source directory.
# CHARTSUITE_KILLS: the number of kills in the replace (default 8).
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
e2e_require flock
bin="$(cd "$1" && pwd)"
flow="$bin/../share/chartsuite/examples/workflow.sh"
shim="$bin/../lib/libslow_calls.so"
[[ -f "$flow" && -f "$shim" ]] || { echo "no $flow or $shim"; exit 1; }
kills=${CHARTSUITE_KILLS:-8}

e2e_workdir
home="$work/home"
# The sample client's folder (named by its birth date, hour and name).
sample_dir() { ls -d "$home"/1966-12-20-* 2>/dev/null; }
cd "$work" || exit 1

menu() { e2e_wait_for "八字命盤作業選單" "${1:-10}"; }
# item N: choose menu item N.
item() { e2e_type "$1"; e2e_keys Enter; }
# leftovers: the half changes in the home, if any.
leftovers() { (cd "$home" && ls -Ad .new-* .old-* 2>/dev/null); }
pane_pid() { e2e_pane "#{pane_pid}"; }

# --- two menus at once on an empty home: one sample client -----------------
for ((i = 1; i <= 4; ++i)); do
  rm -rf "$home"
  e2e_start CHARTSUITE_HOME="$home" sh "$flow"
  _e2e_tmux new-session -d -s second -x 80 -y 25 \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 CHARTSUITE_HOME=$(printf %q "$home") sh $(printf %q "$flow")"
  menu
  for ((t = 0; t < 100; ++t)); do
    _e2e_tmux capture-pane -p -t second | grep -qF "八字命盤作業選單" && break
    sleep 0.1
  done
  clients=$(cd "$home" && ls -d 19*)
  e2e_check '"$clients" == 1966-12-20-* && "$(printf "%s\n" "$clients" | wc -l)" == 1' "two menus made: $clients"
  sample=$(sample_dir)
  e2e_check '! -e "$sample/sample" && -z "$(ls -d "$sample"/*/ 2>/dev/null)"' \
    "a sample inside the other: $(ls "$sample")"
  e2e_check '-z "$(leftovers)"' "half changes left: $(leftovers)"
  e2e_stop
done

# --- a menu that finds the home locked says it waits, then goes on ----------
flock "$home" sleep 2 &
locker=$!
sleep 0.2
e2e_start CHARTSUITE_HOME="$home" sh "$flow"
e2e_wait_for "另一個選單正在更改命盤資料，等候中"
menu 10
wait $locker
e2e_stop

# --- the wait for the lock is not given up on: Ctrl-C waits on, TERM ends ---
# hold_lock: another holder of the home's lock, until $work/release exists
# (10 s at most).
hold_lock() {
  rm -f "$work/release"
  flock "$home" sh -c 'i=0; while [ ! -e "$1" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done' \
    sh "$work/release" &
  locker=$!
  sleep 0.2
}
hold_lock
e2e_start CHARTSUITE_HOME="$home" sh "$flow"
e2e_wait_for "另一個選單正在更改命盤資料，等候中"
for ((i = 1; i <= 2; ++i)); do e2e_keys C-c; sleep 0.4; done
e2e_check '"$(e2e_screen)" != *八字命盤作業選單*' "Ctrl-C went on without the lock"
: >"$work/release"
wait $locker
menu 10
e2e_stop
hold_lock
e2e_start CHARTSUITE_HOME="$home" bash -c 'sh "$1"; echo "ended=$?"; sleep 60' sh "$flow"
e2e_wait_for "另一個選單正在更改命盤資料，等候中"
kill -TERM "$(pgrep -P "$(pane_pid)" -x sh)"
e2e_wait_for "ended=143" 2
: >"$work/release"
wait $locker
e2e_stop

# --- a replace killed at random moments ------------------------------------
# The first birth: the form's default date, accepted.
e2e_start CHARTSUITE_HOME="$home" sh "$flow"
menu
item 1
e2e_wait_for "請按各項代號輸入資料."
e2e_keys '~'
e2e_wait_for "任按一鍵"  # the new chart shown
e2e_stop
client=$(cd "$home" && ls -d 2*-*)
[[ -n $client && -f "$home/$client/CHART.RPT" ]] || e2e_fail "no client made: $(ls "$home")"
interrupted=0
for ((i = 1; i <= kills; ++i)); do
  # The old folder: its chart, a report and a mark of its own; the new one
  # (the same birth again) has neither.
  cp "$home/$client/CHART.RPT" "$home/$client/NATAL.RPT"
  : >"$home/$client/MARK"
  # A sanitizer build's programs are told that their runtime need not
  # come first in the library list.
  e2e_start LD_PRELOAD="$shim" "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    CHARTSUITE_SLOW_US=30000 CHARTSUITE_HOME="$home" sh "$flow"
  menu 20
  item 1
  e2e_wait_for "請按各項代號輸入資料." 20
  e2e_keys '~'
  e2e_wait_for "已存在" 20
  e2e_type Y
  sleep "$(printf '0.%03d' $((RANDOM % 600)))"
  kill -9 -- -"$(pane_pid)" 2>/dev/null
  e2e_stop
  [[ -n $(leftovers) ]] && interrupted=$((interrupted + 1))
  # The next start finishes or undoes the change.
  e2e_start CHARTSUITE_HOME="$home" sh "$flow"
  menu
  e2e_stop
  d="$home/$client"
  e2e_check '-f "$d/_CNCALT0.DAT" && -f "$d/_CNCALT1.DAT" && -f "$d/_CNCALT2.DAT" && -f "$d/CHART.RPT"' \
    "kill $i: the chart is not whole: $(ls -A "$home" "$d" 2>&1)"
  if [[ -e "$d/MARK" ]]; then
    e2e_check '-f "$d/NATAL.RPT"' "kill $i: the old folder lost its report"
  else
    e2e_check '! -e "$d/NATAL.RPT"' "kill $i: the new chart beside the old report"
  fi
  e2e_check '-z "$(leftovers)"' "kill $i: half changes left: $(leftovers)"
done
echo "$kills kills, $interrupted inside a change"

# --- a replace keeps the note that is in place when it lands ----------------
# The note is changed (by the lock's holder) while the replace waits for the
# lock: the new folder takes that note, not the one there was before.
rm -f "$home/$client/NOTE.TXT"
e2e_start CHARTSUITE_HOME="$home" sh "$flow"
menu
item 1
e2e_wait_for "請按各項代號輸入資料."
e2e_keys '~'
e2e_wait_for "已存在"
hold_lock
e2e_type Y
e2e_wait_for "另一個選單正在更改命盤資料，等候中"
printf 'changed meanwhile\n' >"$home/$client/NOTE.TXT"
: >"$work/release"
wait $locker
e2e_wait_for "任按一鍵"
e2e_check '"$(cat "$home/$client/NOTE.TXT" 2>/dev/null)" == "changed meanwhile"' \
  "the replace lost the note: $(ls "$home/$client")"
e2e_stop

# --- a report whose chart is replaced while it is made does not land --------
# TERMGEN takes its time, and the chart changes meanwhile.
slow_bin="$work/slow-bin"
mkdir "$slow_bin"
for p in birthin luckgen docview batpanel keypick rpt2utf8; do ln -s "$bin/$p" "$slow_bin/$p"; done
printf '#!/bin/sh\n: >"%s/started"\nsleep 2\nexec "%s/termgen" "$@"\n' "$work" "$bin" >"$slow_bin/termgen"
chmod +x "$slow_bin/termgen"
rm -f "$sample/NATAL.RPT"
e2e_start CHARTSUITE_HOME="$home" CHARTSUITE_BIN="$slow_bin" CHARTSUITE_SAMPLE=1 sh "$flow"
menu
item 2
for ((t = 0; t < 100; ++t)); do [[ -e $work/started ]] && break; sleep 0.1; done
e2e_check '-e "$work/started"' "TERMGEN did not start"
cp "$home/$client/_CNCALT2.DAT" "$sample/_CNCALT2.DAT.new" && mv "$sample/_CNCALT2.DAT.new" "$sample/_CNCALT2.DAT"
e2e_wait_for "在製作報表期間已更改，這份報表不存入" 20
e2e_check '! -e "$sample/NATAL.RPT"' "a report of the old chart landed"
e2e_stop

# --- a folder that cannot be written: said, and back to the menu ------------
mkdir "$sample/NDX.REF.d" && rm -f "$sample/NDX.REF" && mv "$sample/NDX.REF.d" "$sample/NDX.REF"
e2e_start CHARTSUITE_HOME="$home" CHARTSUITE_SAMPLE=1 sh "$flow"
menu
item 5
e2e_wait_for "無法寫入"
e2e_keys Enter
menu
e2e_check '"$(e2e_pane "#{pane_dead}")" == 0' "the menu ended"
e2e_stop
rmdir "$sample/NDX.REF"

# --- a signal at the year question: the terminal restored at once -----------
for sig in TERM HUP QUIT; do
  rm -f "$work/stty"
  e2e_start CHARTSUITE_HOME="$home" bash -c 'sh "$1"; stty -a >"$2"; sleep 60' sh "$flow" "$work/stty"
  menu
  item 3
  e2e_wait_for "請輸入西元年份"
  sleep 0.3
  kill -"$sig" "$(pgrep -P "$(pane_pid)" -x sh)"
  for ((t = 0; t < 20; ++t)); do [[ -s $work/stty ]] && break; sleep 0.1; done
  e2e_check '-s "$work/stty"' "SIGQUIT/SIGTERM/SIGHUP ($sig) did not end the menu at once"
  e2e_check '"$(cat "$work/stty")" != *-icanon* && "$(cat "$work/stty")" != *-echo\ * && "$(cat "$work/stty")" != *-isig*' \
    "$sig left the terminal raw: $(grep -o -- '-[a-z]*' "$work/stty" | tr '\n' ' ')"
  e2e_stop
done

echo "workflow folders test passed"
