#!/bin/bash
# The working menu under a Big5 locale: the script's own questions reach
# the terminal in Big5, as the programs' screens do, not as UTF-8.  The
# menu is played by a stand-in that chooses the natal report once and then
# quits; the question after the report is the real keypick's.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
e2e_require iconv localedef
bin="$(cd "$1" && pwd)"
flow="$bin/../share/chartsuite/examples/workflow.sh"
[[ -f $flow ]] || { echo "no $flow"; exit 1; }

e2e_workdir
localedef -f BIG5 -i zh_TW "$work/zh_TW.BIG5" >/dev/null 2>&1 ||
  { echo "no Big5 locale can be made: skipped"; exit 77; }
fake="$work/bin"
mkdir "$fake" "$work/home" || exit 1
for p in birthin termgen luckgen docview keypick rpt2utf8; do ln -s "$bin/$p" "$fake/$p"; done
# The menu: item 2 (the natal report) the first time, a moment after the
# start (the recording of the terminal begins meanwhile), then Q.
cat >"$fake/batpanel" <<SH
#!/bin/sh
[ -e "$work/chosen" ] && exit 0
: >"$work/chosen"
sleep 1
exit 2
SH
chmod +x "$fake/batpanel"

e2e_start LOCPATH="$work" LANG=zh_TW.BIG5 LC_ALL=zh_TW.BIG5 CHARTSUITE_HOME="$work/home" \
  CHARTSUITE_BIN="$fake" sh "$flow"
e2e_record "$work/tty.bytes"
# The question after the report: its first words in Big5 on the terminal.
question="本命報表 NATAL.RPT 已完成"
big5="$(printf '%s' "$question" | iconv -f UTF-8 -t BIG5)"
# The text as written, without the cursor placing between its characters.
text() { LC_ALL=C sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/tty.bytes" 2>/dev/null; }
for ((i = 0; i < 100; ++i)); do
  text | LC_ALL=C grep -qF -- "$big5" && break
  sleep 0.1
done
e2e_record_end
e2e_type n
e2e_wait_exit 10 >/dev/null
text | LC_ALL=C grep -qF -- "$big5" || e2e_fail "the question did not reach the terminal in Big5"
text | LC_ALL=C grep -qF -- "$question" && e2e_fail "the question reached the Big5 terminal in UTF-8"
[[ -f "$work/home/1966-12-20-08時-男命/NATAL.RPT" ]] || e2e_fail "the natal report was not made"
echo "workflow under a Big5 locale: passed"
