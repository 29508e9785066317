#!/bin/bash
# DOCVIEW on the real terminal: the index list, a document opened from it,
# a search that moves the page, and Q back to the list and out again, with
# the shell's screen restored; and a run ended by SIGTERM, which must leave
# the screen restored too.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
prog="$(cd "$1" && pwd)/docview"
[[ -x "$prog" ]] || { echo "no $prog"; exit 1; }
e2e_require iconv

e2e_workdir
cd "$work"
big5() { iconv -f UTF-8 -t BIG5; }
printf 'SUB          <DIR>   子目錄\r\nGUIDE    TXT         說明文件\r\n' | big5 > NDX.REF
mkdir SUB
for i in $(seq 1 120); do printf '第 %d 行 line %d\r\n' "$i" "$i"; done | big5 > GUIDE.TXT
printf 'the needle line\r\n' >> GUIDE.TXT

# The wrapper shell shows the exit code once docview has ended.
e2e_start sh -c '"$1"; echo "rc=$?"; sleep 60' sh "$prog"
e2e_wait_for "索引檔:NDX.REF"
e2e_check '"$(e2e_row 3)" == "GUIDE    TXT         說明文件"' "index entry not listed: $(e2e_row 3)"
e2e_check '"$(e2e_row 4)" == "《索引檔結束》"' "no end marker: $(e2e_row 4)"
e2e_check '"$(e2e_pane "#{alternate_on}")" == 1' "not on the alternate screen"

e2e_keys Down Enter
e2e_wait_for "檔名:GUIDE.TXT  總行數:121"
e2e_check '"$(e2e_row 2)" == "第 1 行 line 1"' "first page not shown: $(e2e_row 2)"
e2e_check '"$(e2e_row 1)" == *"行號:   1~  22行"*' "status: $(e2e_row 1)"

e2e_keys f
e2e_wait_for "《搜尋》請指定文字:"
e2e_type needle
e2e_keys Enter
e2e_wait_for "行號: 100~ 121行"
e2e_check '"$(e2e_row 23)" == "the needle line"' "search did not move the page: $(e2e_row 23)"

e2e_keys q
e2e_wait_for "《索引檔結束》"
e2e_keys q
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=0*' "docview did not end with exit code 0"
e2e_check '"$(e2e_pane "#{alternate_on} #{cursor_flag}")" == "0 1"' "screen or cursor not restored"

# A second run, ended from outside while the list is shown; the wrapper
# shell stays, so the pane's cursor can be read afterwards.
e2e_stop
e2e_start sh -c '"$1" & echo $! > "$2"; wait $!; echo "rc=$?"; sleep 60' sh "$prog" "$work/pid"
e2e_wait_for "索引檔:NDX.REF"
kill -TERM "$(cat "$work/pid")"
e2e_wait_for "rc="
e2e_check '"$(e2e_screen)" == *rc=1*' "docview did not end with exit code 1 after SIGTERM"
after="$(e2e_pane "#{alternate_on} #{cursor_flag}")"
e2e_check '"$after" == "0 1"' "screen or cursor not restored after SIGTERM: $after"
echo "docview test passed"
