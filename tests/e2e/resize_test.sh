#!/bin/bash
# Windows that change size: the birth form, the menu and the viewer drawn
# anew after a shrink below 80x25 and the grow-back, exactly as before; the
# one-line message while the window is too small (also at the start); Esc
# there leaves as Ctrl-C does; Ctrl-L draws the screen anew; a 60x20 viewer
# that pages through a document shows every line once the window is 80x25.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bindir="$(cd "$1" && pwd)"
e2e_require iconv

e2e_workdir
cd "$work" || exit 1
big5() { iconv -f UTF-8 -t BIG5; }

resize() { _e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# Shrinks the window to 60x20, checks the message, grows it back to 80x25
# and checks that the screen is what it was.  $1 names the screen.
shrink_and_back() {
  local before after
  before="$(e2e_screen)"
  resize 60 20
  e2e_wait_for "視窗需要 80x25，目前 60x20"
  local row
  row="$(e2e_screen | grep -n "視窗需要" | cut -d: -f1)"
  e2e_check '"$row" == 10' "$1: the size message is not on the middle row: $row"
  e2e_check '"$(e2e_row 10)" == "$(printf "%17s" "")視窗需要 80x25，目前 60x20"' "$1: the size message is not centred: $(e2e_row 10)"
  resize 80 25
  e2e_wait_gone "視窗需要"
  sleep 0.3
  after="$(e2e_screen)"
  [[ "$after" == "$before" ]] || {
    diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2
    e2e_fail "$1: the screen after the grow-back differs from the one before"
  }
}

# --- the birth form, with a field typed before the shrink ---------------------
e2e_start sh -c '"$1" /N; echo "rc=$?"; sleep 60' sh "$bindir/birthin"
e2e_wait_for "請按各項代號輸入資料."
e2e_keys e
e2e_type "王"
e2e_keys Enter
e2e_wait_for "王"
sleep 0.3
shrink_and_back "birth form (in a field)"
e2e_type "明"
e2e_keys Enter
e2e_wait_for "明"
shrink_and_back "birth form"
# Ctrl-L draws the same screen anew.
before="$(e2e_screen)"
e2e_keys C-l
sleep 0.3
e2e_check '"$(e2e_screen)" == "$before"' "Ctrl-L changed the birth form"
# Esc in the size message leaves as Ctrl-C does: exit code 1, no chart.
resize 70 25
e2e_wait_for "視窗需要 80x25，目前 70x25"
e2e_keys Escape
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=1*' "Esc in the size message did not end birthin with code 1"
e2e_check '"$(e2e_pane "#{alternate_on}")" == 0' "the normal screen is not back after Esc"

# --- the menu ---------------------------------------------------------------
big5 <<'MNU' | sed 's/$/\r/' >DEMO.MNU
MENU@H=20
MENU@V=5
MENU{
┌────────────────┐
│                                │
│(1)選項一 (2)選項二 (3)選項三   │
└────────────────┘
MENU}
MSGV 2
KEY 1 1 第一項
KEY 2 2 第二項
KEY 3 3 第三項
MNU
e2e_start sh -c 'clear; "$1" DEMO.MNU; echo "rc=$?"; sleep 60' sh "$bindir/batpanel"
e2e_wait_for "第一項"
e2e_keys Right
e2e_wait_for "第二項"
shrink_and_back "menu"
e2e_keys Enter
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=2*' "the menu did not choose item 2 after the resize"

# --- the viewer, started in a 60x20 window ------------------------------------
printf 'GUIDE    TXT         說明文件\r\n' | big5 >NDX.REF
for i in $(seq 1 100); do printf 'line %03d\r\n' "$i"; done >GUIDE.TXT
e2e_start sh -c '"$1"; echo "rc=$?"; sleep 60' sh "$bindir/docview"
resize 60 20
e2e_wait_for "視窗需要 80x25，目前 60x20"
resize 80 25
e2e_wait_for "索引檔:NDX.REF"
e2e_keys Enter
e2e_wait_for "總行數:100"
shrink_and_back "viewer"
# Paging through, every line is seen, a shrink and grow-back on the way.
seen=""
for page in 1 2 3 4 5; do
  seen+="$(e2e_screen | grep -o 'line [0-9]*')"$'\n'
  if [[ $page == 3 ]]; then shrink_and_back "viewer, page 3"; fi
  e2e_keys d
  sleep 0.3
done
missing=""
for i in $(seq 1 100); do
  grep -qx "line $(printf %03d "$i")" <<<"$seen" || missing+=" $i"
done
e2e_check '-z "$missing"' "lines never shown while paging:$missing"
e2e_keys q
e2e_wait_for "索引檔:NDX.REF"
e2e_keys q
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=0*' "docview did not end with code 0"
