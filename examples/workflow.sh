#!/bin/sh
# workflow.sh: the suite's working road, as its batch files ran it.  A
# BATPANEL menu shows the current client and offers: enter a birth
# (BIRTHIN), the natal report (TERMGEN), the yearly and the monthly luck
# report for a chosen year (LUCKGEN), reading the reports and the manual
# (DOCVIEW), choosing, finding and keeping the clients in a list (drawn by
# this script), and quit.  KEYPICK asks the yes/no questions.  Like
# "if errorlevel", the script branches only on the programs' exit codes; an
# exit code 0 from BATPANEL or KEYPICK (Q, Ctrl-C, the idle limit) is leaving.
#
# It runs from any directory.  Its working files live in $CHARTSUITE_HOME,
# by default $HOME/.chartsuite; nothing is written next to the script:
#
#   $CHARTSUITE_HOME/1985-03-15-08時-林美華/  one folder per client, named from
#                                        the Gregorian birth date, the hour and the
#                                        name (男命 or 女命 without one):
#                                        the chart files (_CNCALT0..2.DAT,
#                                        CHART.RPT), the reports NATAL.RPT,
#                                        YEAR-<year>.RPT, MONTH-<year>.RPT
#                                        (one of each year), and the index
#                                        NDX.REF and MANUAL link for DOCVIEW;
#                                        NAME.TXT and NOTE.TXT, the name the
#                                        list shows and a note (UTF-8)
#   $CHARTSUITE_HOME/TRASH/              clients deleted from the list
#   $CHARTSUITE_HOME/MANUAL/             the manual (Big5), refreshed on start
#   $CHARTSUITE_HOME/current             the current client's folder name
#   $CHARTSUITE_HOME/draft               a birth entry the idle limit closed
#   $CHARTSUITE_HOME/.tmp-PID-*/         this run's scratch (menus, program
#                                        runs, a birth being entered)
#
# The programs run in scratch folders with fresh copies of the suite's
# scripts; a report or a new chart reaches the client's folder only when
# its program ended with 0, so an abandoned or interrupted step leaves
# nothing behind and no step touches another client's files.
#
#   CHARTSUITE_HOME  working directory (created when missing)
#   CHARTSUITE_BIN   directory of the programs (default: ../../../bin from
#                    this script, the layout of the build tree and of an
#                    installed suite; else the programs on PATH)
#   CHARTSUITE_SAMPLE=1  start on the sample chart

# The years the calendar covers: the year question offers these only.
calendar_years=1912..2100
first_year=${calendar_years%..*}
last_year=${calendar_years#*..}

here=$(cd "$(dirname "$0")" && pwd) || exit 1
share=$(dirname "$here")
# The examples of the source tree are UTF-8; the programs read the Big5
# copies that the build makes beside the built script.
if [ -f "$here/CMakeLists.txt" ]; then
  echo "workflow.sh: this is the source copy; start ./run-suite, or the built" \
       "build/share/chartsuite/examples/workflow.sh" >&2
  exit 1
fi
home=${CHARTSUITE_HOME:-${HOME:?}/.chartsuite}

bin=${CHARTSUITE_BIN:-$share/../../bin}
if [ ! -x "$bin/batpanel" ]; then
  found=$(command -v batpanel 2>/dev/null) && bin=$(dirname "$found")
fi
for p in birthin termgen luckgen docview batpanel keypick rpt2utf8; do
  if [ ! -x "$bin/$p" ]; then
    echo "workflow.sh: the program $p is missing (looked in $bin)" >&2
    exit 1
  fi
done
if [ ! -f "$here/WORKFLOW.MNU" ]; then
  echo "workflow.sh: the Big5 example files are missing beside $0 (build the suite first)" >&2
  exit 1
fi

mkdir -p "$home/MANUAL" || exit 1
home=$(cd "$home" && pwd) || exit 1
cd "$home" || exit 1
# The programs read the society's settings file from there, whatever
# folder they run in.
CHARTSUITE_HOME=$home
export CHARTSUITE_HOME
if [ -d "$share/manual" ]; then
  cp "$share"/manual/* MANUAL/ || exit 1
fi

# --- scratch, signals and the terminal -------------------------------------

# Scratch of runs that were killed (their process is gone) goes first.
for d in "$home"/.tmp-*-*; do
  [ -d "$d" ] || continue
  pid=${d##*/.tmp-}
  pid=${pid%%-*}
  kill -0 "$pid" 2>/dev/null || rm -rf "$d"
done
session=$(mktemp -d "$home/.tmp-$$-XXXXXX") || exit 1
tty_mode=""  # the terminal's settings while the year question has changed them
key_pid=""    # the key read that the year question waits for
lock_pid=""   # the wait for the home's lock (home_lock)
cleanup() {
  [ -n "$key_pid" ] && kill "$key_pid" 2>/dev/null
  [ -n "$lock_pid" ] && kill "$lock_pid" 2>/dev/null
  [ -n "$tty_mode" ] && stty "$tty_mode" 2>/dev/null
  rm -rf "$session"
}
trap cleanup EXIT
# Ctrl-C reaches the program that runs (it ends, and its step with it) and
# this script too, which goes on: back to the menu, where Ctrl-C leaves.
signal_traps() {
  trap ':' INT
  trap 'exit 129' HUP
  trap 'exit 143' TERM
  trap 'exit 131' QUIT
}
signal_traps
# The terminal for the year question's key reads, which run in the
# background (where standard input is /dev/null).
exec 7<&0

clear_screen() { printf '\033[H\033[2J'; }

# --- the locale's character set ---------------------------------------------
# The script's own texts are UTF-8.  Under a Big5 locale (a Big5 console,
# luit) the programs write Big5, and so do the prompts, questions, lists and
# keypick texts of this script: say FORMAT [ARG...] is printf in the
# locale's set, in_locale TEXT gives TEXT in it, locale_filter converts a
# stream.
case $(locale charmap 2>/dev/null) in
  *[Bb][Ii][Gg]5*) locale_big5=1 ;;
  *) locale_big5=0 ;;
esac
locale_filter() {  # standard input to standard output, in the locale's set
  if [ "$locale_big5" = 1 ]; then iconv -c -f UTF-8 -t BIG5 2>/dev/null; else cat; fi
}
in_locale() { printf '%s' "$1" | locale_filter; }
say() {
  say_fmt=$1
  shift
  # shellcheck disable=SC2059  # the format is the caller's
  if [ "$locale_big5" = 1 ]; then printf "$say_fmt" "$@" | locale_filter; else printf "$say_fmt" "$@"; fi
}

# --- changes of client folders ------------------------------------------------
#
# Every change of a client folder is made beside it and put in place by
# renames, under a lock on the home (flock on the home folder) that a
# second menu waits for: a new client is made whole as .new-NAME and
# renamed to NAME; a replaced one is renamed to .old-NAME, .new-NAME to
# NAME, and .old-NAME removed; a report is made from the chart in place when
# it starts and lands by a rename only while that chart is still the one
# in place.  A menu killed inside a change leaves .new-/.old- folders that
# the next start finishes or undoes (home_recover).

# home_lock: waits for the home's lock (saying so when another menu holds
# it); home_unlock gives it up.  Without flock(1) there is no lock.
# The wait runs in the background (the lock it takes is on fd 8, the
# script's) and is waited for with wait, so that TERM, HUP and QUIT end the
# menu at once; Ctrl-C does not end the wait, which is never given up on.
home_lock() {
  command -v flock >/dev/null 2>&1 || return 0
  exec 8<"$home" || return 0
  flock -n 8 && return 0
  say '另一個選單正在更改命盤資料，等候中……\n' >&2
  until flock -n 8; do
    flock 8 &
    lock_pid=$!
    while ! wait "$lock_pid" && kill -0 "$lock_pid" 2>/dev/null; do :; done
    lock_pid=""
  done
}
home_unlock() {
  exec 8<&-
}

# home_recover: a change of a client folder that a killed menu left midway
# is finished (its new folder was complete once the old one was moved
# aside) or undone (a new folder not yet complete is removed).  Under the
# lock.
home_recover() {
  for hr_new in "$home"/.new-*; do
    [ -d "$hr_new" ] || continue
    hr_name=${hr_new##*/.new-}
    if [ -d "$home/.old-$hr_name" ] && [ ! -e "$home/$hr_name" ]; then
      mv -T "$hr_new" "$home/$hr_name"
    else
      rm -rf "$hr_new"
    fi
  done
  for hr_old in "$home"/.old-*; do
    [ -d "$hr_old" ] || continue
    hr_name=${hr_old##*/.old-}
    if [ -e "$home/$hr_name" ]; then
      rm -rf "$hr_old"
    else
      mv -T "$hr_old" "$home/$hr_name"
    fi
  done
}

# client_put DIR NAME [replace]: the complete client folder DIR (in the
# home's file system) becomes the client NAME; an existing NAME is
# replaced only with "replace" (else the status is 2 and nothing changes),
# its NAME.TXT and NOTE.TXT going over to the new folder.  No signal stops it halfway; 1 when the folder cannot be made.
client_put() {
  cp_dir=$1 cp_name=$2
  home_lock  # a signal while it waits ends the menu before anything changed
  trap '' INT HUP TERM QUIT
  home_recover
  if [ -e "$home/$cp_name" ] && [ "$3" != replace ]; then
    cp_rc=2
  elif mv -T "$cp_dir" "$home/.new-$cp_name" 2>/dev/null; then
    cp_rc=0
    if [ -e "$home/$cp_name" ]; then
      # A replaced client's shown name and note are the person's: the ones
      # in place now go over.
      for cp_f in NAME.TXT NOTE.TXT; do
        [ -f "$home/$cp_name/$cp_f" ] && cp "$home/$cp_name/$cp_f" "$home/.new-$cp_name/"
      done
      mv -T "$home/$cp_name" "$home/.old-$cp_name" 2>/dev/null || cp_rc=1
    fi
    if [ $cp_rc = 0 ] && mv -T "$home/.new-$cp_name" "$home/$cp_name" 2>/dev/null; then
      rm -rf "$home/.old-$cp_name"
    else
      cp_rc=1
      home_recover
    fi
  else
    cp_rc=1
  fi
  home_unlock
  signal_traps
  return $cp_rc
}

# chart_stamp DIR: what tells one chart from another (the chart files'
# checksums); empty when DIR holds none.
chart_stamp() {
  cksum "$1/_CNCALT0.DAT" "$1/_CNCALT1.DAT" "$1/_CNCALT2.DAT" "$1/BIRTHPLC.DAT" \
    "$1/CHART.RPT" 2>/dev/null |
    cut -d' ' -f1,2 | tr '\n' ' '
}

# report_put FILE STAMP: FILE (in the home's file system) becomes the
# report of its name in the current client's folder, only while the chart
# there is still the one of STAMP; false (FILE removed) when it is not.
report_put() {
  rp_file=$1
  home_lock
  rp_rc=1
  if [ "$(chart_stamp "$home/$client")" != "$2" ] || [ -z "$2" ]; then
    say '命盤 %s 在製作報表期間已更改，這份報表不存入。\n' "$client" >&2
  elif mv -T "$rp_file" "$home/$client/${rp_file##*/}" 2>/dev/null; then
    rp_rc=0
  else
    say '命盤資料夾 %s 無法寫入。\n' "$client" >&2
  fi
  [ $rp_rc = 0 ] || rm -f "$rp_file"
  home_unlock
  return $rp_rc
}

home_lock && home_recover
home_unlock

# drop_typeahead: the keys typed before a question appears go unread (a
# stray Enter typed while a program ran must not answer it).
drop_typeahead() {
  dt_mode=$(stty -g 2>/dev/null) || return 0
  stty -icanon min 0 time 0 2>/dev/null
  while [ -n "$(dd bs=256 count=1 2>/dev/null | od -An -tu1 | head -c 1)" ]; do :; done
  stty "$dt_mode" 2>/dev/null
}

# ask PROMPT: KEYPICK with the keys Y and N, the highlighted Y taken by
# Enter (and the prompt says so); true for Y (exit code 1).
ask() {
  printf '\n'
  drop_typeahead
  "$bin/keypick" "$(in_locale "$1（Enter＝Y）")" Y N
  [ $? -eq 1 ]
}

# ask_no PROMPT: as ask, for a question whose safe answer is N: the keys
# N and Y, Enter takes N; true for Y (exit code 2).
ask_no() {
  printf '\n'
  drop_typeahead
  "$bin/keypick" "$(in_locale "$1（Enter＝N）")" N Y
  [ $? -eq 2 ]
}

# pause PROMPT: KEYPICK in any-key mode (the prompt becomes 任按一鍵).
pause() {
  say '%s\n' "$1"
  drop_typeahead
  "$bin/keypick"
}

# run_dir: a fresh folder with the suite's scripts and the current client's
# chart (taken under the home's lock, its stamp in DIR/STAMP), for one
# program run; prints its path.
run_dir() {
  r="$session/run"
  rm -rf "$r" && mkdir "$r" || return 1
  cp "$here"/*.MAP "$here"/*.TSK "$here"/*.SCR "$here"/*.DAT "$r"/ || return 1
  home_lock
  chart_stamp "$home/$client" >"$r/STAMP" &&
    cp "$home/$client/_CNCALT2.DAT" "$home/$client/CHART.RPT" "$r"/ 2>/dev/null
  rd_rc=$?
  home_unlock
  [ $rd_rc = 0 ] || return 1
  name_lines "$r" || return 1
  printf '%s\n' "$r"
}

# keep_report DIR REPORT COMMAND...: runs COMMAND in DIR with its standard
# output into REPORT; true when it ended with 0 and REPORT then reached the
# current client's folder, whose chart is still the one it was made from.
keep_report() {
  kr_dir=$1 kr_report=$2
  shift 2
  (cd "$kr_dir" && "$@" >"$kr_report") && report_put "$kr_dir/$kr_report" "$(cat "$kr_dir/STAMP")"
}

# --- clients ----------------------------------------------------------------

# line N FILE: line N of a chart file, without its CR.
line() { sed -n "$1{p;q;}" "$2" | tr -d '\r'; }

# is_client DIR: a folder holding a chart.
is_client() { [ -f "$1/_CNCALT2.DAT" ] && [ -f "$1/CHART.RPT" ]; }

# client_date DIR: the Gregorian birth date of the chart in DIR, as
# YYYY-MM-DD (the chart file keeps the ROC year).
client_date() {
  y=$(line 4 "$1/_CNCALT2.DAT") m=$(line 5 "$1/_CNCALT2.DAT") d=$(line 6 "$1/_CNCALT2.DAT")
  case "$y$m$d" in
    "" | *[!0-9]*) printf '0000-00-00' ;;
    *) printf '%04d-%02d-%02d' $((y + 1911)) "$m" "$d" ;;
  esac
}

# client_hour DIR: the birth hour of the chart in DIR, as "08時", and its
# minute when the birth was given one ("08時30分"), so that only the same
# birth makes the same folder name.
client_hour() {
  h=$(line 7 "$1/_CNCALT2.DAT")
  case $h in
    "" | *[!0-9]*) printf '00時' ;;
    *) printf '%02d時' "$h" ;;
  esac
  client_minute "$1"
}

# client_minute DIR: "30分" when the chart in DIR was given minutes: those of
# the time it was reckoned on (BIRTHPLC.DAT's BASIS_TIME, whose hour is the
# chart's); nothing without them.  minute_of DIR puts it into $cm, read
# by the shell itself (the start looks at every client folder).
client_minute() { minute_of "$1"; printf '%s' "$cm"; }
minute_of() {
  cm="" cm_m="" cm_b=""
  [ -f "$1/BIRTHPLC.DAT" ] || return 0
  while IFS= read -r cm_l || [ -n "$cm_l" ]; do
    case $cm_l in
      MINUTE=*) cm_m=${cm_l#MINUTE=} ;;
      BASIS_TIME=*) cm_b=${cm_l##*:} ;;
    esac
  done <"$1/BIRTHPLC.DAT"
  case $cm_m in "" | *[!0-9]*) return 0 ;; esac
  case $cm_b in [0-9][0-9]) cm=${cm_b}分 ;; esac
  return 0
}

# client_name DIR: the folder name of the chart in DIR: the birth date, the
# hour and the name of the chart's heading (【林美華 小姐】, or 【男命】
# without a name), safe for the file system: no "/", no control bytes, no
# blanks, no leading dots; e.g. 1985-03-15-08時-林美華.
client_name() {
  name=$(sed -n '1{p;q;}' "$1/CHART.RPT" | "$bin/rpt2utf8" | tr -d '\r\n')
  name=${name#【}
  name=${name%】}
  case $name in *" "*) name=${name% *} ;; esac  # the title 先生 / 小姐
  name=$(printf '%s' "$name" | LC_ALL=C tr -d '/ \000-\037\177' | sed 's/^\.*//')
  [ -n "$name" ] || name=無名
  printf '%s-%s-%s' "$(client_date "$1")" "$(client_hour "$1")" "$name"
}

# to_big5: standard input (UTF-8) to Big5 on standard output; a character
# Big5 lacks is left out (without iconv, every character but ASCII).
to_big5() {
  if command -v iconv >/dev/null 2>&1; then
    iconv -c -f UTF-8 -t BIG5 2>/dev/null
  else
    LC_ALL=C tr -d '\200-\377'
  fi
}

# client_label DIR: the client as the menus show it, in Big5: the birth
# date, the chart's heading (or 【the name given in the list】) and the
# hour ("(" and ")" would make menu items, control bytes would steer the
# terminal).
client_label() {
  read_first "$1/NAME.TXT"
  if [ -n "$fl" ]; then
    cl_head=$(printf '【%s】' "$fl" | to_big5)
  else
    cl_head=$(line 1 "$1/CHART.RPT")
  fi
  printf '%s %s %s' "$(client_date "$1")" "$cl_head" "$(client_hour "$1" | to_big5)" |
    LC_ALL=C sed 's/[()[:cntrl:]]/ /g'
}

# A working directory of the earlier layout keeps one chart at its top: that
# chart and its reports become a client (unless one of that name exists),
# and the copies of the suite's scripts that lay beside them go.
if is_client "$home"; then
  old=$(client_name "$home")
  if [ ! -e "$home/$old" ] && mkdir "$session/old"; then
    for f in _CNCALT0.DAT _CNCALT1.DAT _CNCALT2.DAT CHART.RPT NATAL.RPT YEAR.RPT MONTH.RPT; do
      [ -f "$f" ] && mv "$f" "$session/old/"
    done
    mv "$session/old" "$home/$old" && [ ! -f current ] && printf '%s\n' "$old" >current
    for f in "$here"/*.*; do
      [ -f "$f" ] && rm -f "$home/${f##*/}"
    done
    rm -f NDX.REF PREP.LOG CHART.NEW YEAR.RPT.NEW MONTH.RPT.NEW
  fi
fi

# A client folder of the earlier layout is named by the date and the name
# alone (1985-03-15-林美華): it takes the hour too, once, unless a folder of
# the new name is there; the current client follows its folder.
home_lock  # the renames of the earlier layouts, another menu's changes aside
cur=$(cat current 2>/dev/null)
for d in "$home"/[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-*/; do
  d=${d%/}
  case ${d##*/} in
    ????-??-??-[0-9][0-9]時[0-9][0-9]分*) continue ;;
    # a birth given minutes, named by its hour alone before: takes them too
    ????-??-??-[0-9][0-9]時*) minute_of "$d"; [ -n "$cm" ] || continue ;;
  esac
  is_client "$d" || continue
  new=$(client_name "$d")
  [ "$new" = "${d##*/}" ] || [ -e "$home/$new" ] && continue
  mv "$d" "$home/$new" || continue
  [ "$cur" = "${d##*/}" ] && printf '%s\n' "$new" >"$session/current" && mv "$session/current" current
done

# report_year FILE KIND: the Gregorian year of a yearly (KIND YEAR) or
# monthly (MONTH) report, from the heading of its first period ("西元2027年",
# "民國116年…寅月"; a run that starts in January, the 丑 month, heads it with
# the year before); empty when the report has none.
report_year() {
  case $2 in
    YEAR) "$bin/rpt2utf8" "$1" | LC_ALL=C sed -n 's/^西元\([0-9][0-9][0-9][0-9]\)年（.*/\1/p' | head -n 1 ;;
    MONTH)
      "$bin/rpt2utf8" "$1" | LC_ALL=C sed -n 's/^民國 *\([0-9][0-9]*\)年（.*）　\(.*\)月　月柱.*/\1 \2/p' |
        head -n 1 | while read -r roc branch; do
          [ "$branch" = 丑 ] && roc=$((roc + 1))
          printf '%s\n' $((roc + 1911))
        done ;;
  esac
}

# A client folder of the earlier layout holds one yearly and one monthly
# report, YEAR.RPT and MONTH.RPT: each is named by its year, as the reports
# are now (the year from its heading, else the chart's birth year, where a
# run starts when the year asked lies before the birth); one whose name is
# taken already stays as it is.
for d in "$home"/*/; do
  for kind in YEAR MONTH; do
    f="$d$kind.RPT"
    [ -f "$f" ] || continue
    y=$(report_year "$f" $kind)
    [ -n "$y" ] || { y=$(client_date "$d"); y=${y%%-*}; }
    case $y in 19[1-9][0-9] | 20[0-9][0-9] | 2100) ;; *) continue ;; esac
    [ -e "$d$kind-$y.RPT" ] || mv "$f" "$d$kind-$y.RPT"
  done
done
home_unlock

# The sample chart is a client of its own, made when it is missing.
sample=$(client_name "$here/SAMPLE")
if [ ! -d "$home/$sample" ]; then
  mkdir "$session/sample" && cp "$here"/SAMPLE/* "$session/sample/" || exit 1
  client_put "$session/sample" "$sample"
  [ $? = 1 ] && exit 1  # 2: another menu made it meanwhile
  rm -rf "$session/sample"
fi

client=$(cat current 2>/dev/null)
if [ "${CHARTSUITE_SAMPLE:-0}" = 1 ] || [ -z "$client" ] || ! is_client "$home/$client"; then
  client=$sample
fi
set_client() {
  client=$1
  printf '%s\n' "$client" >"$session/current" && mv "$session/current" current
}
set_client "$client"

# make_menu TEMPLATE OUT [LABEL...]: a BATPANEL menu from a Big5 template:
# the picture line with the marker @CLIENT@ once per label (the label in
# the marker's place, padded to its field; "(@)" in the line becomes the
# label's number), the line "KEY @ @ ..." once per label.
make_menu() {
  tmpl=$1 out=$2
  shift 2
  : >"$session/labels"
  for l in "$@"; do printf '%s\n' "$l" >>"$session/labels"; done
  LC_ALL=C awk '
    BEGIN { for (i = 128; i < 256; ++i) ord[sprintf("%c", i)] = i }
    FNR == NR { label[++n] = $0; next }
    # fit(s, w): s cut to at most w bytes on a character boundary, padded
    # with blanks to w.
    function fit(s, w,   i, out) {
      out = ""
      for (i = 1; i <= length(s); ) {
        step = ord[substr(s, i, 1)] >= 129 ? 2 : 1
        if (length(out) + step > w) break
        out = out substr(s, i, step)
        i += step
      }
      while (length(out) < w) out = out " "
      return out
    }
    function put(line, text, k,   i, w) {
      i = index(line, "@CLIENT@")
      for (w = 8; substr(line, i + w, 1) == " "; ++w) ;
      line = substr(line, 1, i - 1) fit(text, w) substr(line, i + w)
      sub(/\(@\)/, "(" k ")", line)
      print line
    }
    /^MENU\{/ { picture = 1; print; next }
    /^MENU\}/ { picture = 0; print; next }
    picture && index($0, "@CLIENT@") { for (k = 1; k <= n; ++k) put($0, label[k], k); next }
    /^KEY @ @ / { for (k = 1; k <= n; ++k) print "KEY " k " " k substr($0, 8); next }
    { print }' "$session/labels" "$tmpl" >"$out"
}

# --- the client list ----------------------------------------------------------
# A full-screen list of the clients, drawn by this script in the terminal's
# UTF-8: typing searches (a part of the name, the date as 1985-03-15 or
# 19850315, the note), the arrows move, Enter chooses.  Beside the chart
# files a client folder may hold NAME.TXT, the name the list and the menu
# show (one line, UTF-8; the chart keeps the name entered), and NOTE.TXT, a
# short note (UTF-8), whose first line the list shows.  A client deleted
# from the list goes to the folder TRASH of the working directory, from
# where the list's trash view brings it back.  The list reads no file but
# these, with the shell's own read, so it opens at once for hundreds of
# clients.

tab=$(printf '\t')
nl='
'
lk_pending=""  # a key read after an Esc, taken as the next key
list_rows=15  # clients on one page of the list

# read_first FILE: the first line of FILE into $fl (empty when none), its
# CR, tabs and control bytes dropped.
read_first() {
  fl=""
  [ -f "$1" ] && IFS= read -r fl <"$1"
  case $fl in *[[:cntrl:]]*) fl=$(printf '%s' "$fl" | LC_ALL=C tr -d '\000-\037\177') ;; esac
}

# list_entries DIR: the clients of DIR into $entries, one a line: folder,
# shown name (NAME.TXT, else the name of the folder), note, by tabs.
list_entries() {
  entries=""
  for d in "$1"/*/; do
    d=${d%/}
    is_client "$d" || continue
    f=${d##*/}
    read_first "$d/NAME.TXT"
    shown=$fl
    if [ -z "$shown" ]; then
      shown=${f#??????????-}
      case $shown in [0-9][0-9]時*-*) shown=${shown#*-} ;; esac
      shown=${shown%~*}
    fi
    read_first "$d/NOTE.TXT"
    entries="$entries$f$tab$shown$tab$fl$nl"
  done
}

# list_filter: the lines of $entries that hold $query (the date of a
# folder also without its dashes) into $shown_entries, and their count
# into $matches.
list_filter() {
  shown_entries="" matches=0
  while IFS= read -r e; do
    [ -n "$e" ] || continue
    if [ -n "$query" ]; then
      d=${e%%-[0-9][0-9]時*}
      d=${d%%"$tab"*}
      y=${d%%-*} md=${d#*-}
      case "$e$tab$y${md%-*}${md#*-}" in *"$query"*) ;; *) continue ;; esac
    fi
    shown_entries="$shown_entries$e$nl"
    matches=$((matches + 1))
  done <<LIST
$entries
LIST
}

# list_draw TITLE HELP...: the page of $shown_entries that holds row $pick
# (from 1), that row highlighted.
list_draw() {
  title=$1
  shift
  clear_screen
  say '%s  共 %s 位' "$title" "$(printf '%s' "$entries" | grep -c .)"
  [ -n "$query" ] && say '，符合 %s 位' "$matches"
  say '\n搜尋：%s\n' "$query"
  printf '%s' "$shown_entries" | LC_ALL=C awk -F "$tab" -v pick="$pick" -v rows="$list_rows" '
    BEGIN { for (i = 128; i < 256; ++i) ord[sprintf("%c", i)] = i }
    # cut(s, w): s cut to at most w cells on a character boundary (a
    # character of three or four bytes is taken as two cells wide), then
    # padded with blanks to w.
    function cut(s, w,   i, c, n, step, cells, out) {
      out = ""; cells = 0
      for (i = 1; i <= length(s); i += step) {
        c = ord[substr(s, i, 1)] + 0
        step = c >= 240 ? 4 : c >= 224 ? 3 : c >= 192 ? 2 : 1
        n = step >= 3 ? 2 : 1
        if (cells + n > w) break
        out = out substr(s, i, step); cells += n
      }
      while (cells++ < w) out = out " "
      return out
    }
    {
      ++k
      if (int((k - 1) / rows) != int((pick - 1) / rows)) next
      date = substr($1, 1, 10); rest = substr($1, 12)
      hour = ""
      if (rest ~ /^[0-9][0-9]/) { hour = rest; sub(/-.*/, "", hour) }
      line = sprintf("%s %s %s %s", date, cut(hour, 9), cut($2, 20), cut($3, 36))
      if (k == pick) printf "\033[97;41m>%s\033[0m\n", line
      else printf " %s\n", line
      shown++
    }
    END {
      for (; shown < rows; ++shown) print ""
      if (k > 0) printf "第 %d / %d 頁\n", int((pick - 1) / rows) + 1, int((k - 1) / rows) + 1
      else print "（沒有符合的命盤）"
    }' | locale_filter
  for h in "$@"; do say '%s\n' "$h"; done
}

# list_key: one key of the list (key) into $lk: up, down, pgup, pgdn, enter,
# esc, bs, quit (Ctrl-C, the end of input), ctrl-r, ctrl-n, ctrl-d,
# ctrl-t, or text (its bytes in $lk_text: a printable character, UTF-8 too),
# or nothing.
list_key() {
  lk="" lk_text=""
  if [ -n "$lk_pending" ]; then
    c=$lk_pending lk_pending=""
  else
    key
  fi
  case $c in
    "" | 3) lk=quit ;;
    27)
      stty min 0 time 1
      key
      case $c in
        91)
          p=""
          while key && [ -n "$c" ] && { [ "$c" -lt 64 ] || [ "$c" -gt 126 ]; }; do p="$p$c "; done
          case "$p$c" in
            65) lk=up ;; 66) lk=down ;;
            "53 126") lk=pgup ;; "54 126") lk=pgdn ;;
          esac ;;
        79) key; case $c in 65) lk=up ;; 66) lk=down ;; esac ;;
        # Esc alone, or Esc and the next key typed at once: that key is
        # the next one.
        *) lk=esc lk_pending=$c ;;
      esac
      stty min 1 time 0 ;;
    10 | 13) lk=enter ;;
    8 | 127) lk=bs ;;
    18) lk=ctrl-r ;;
    14) lk=ctrl-n ;;
    4) lk=ctrl-d ;;
    20) lk=ctrl-t ;;
    *)
      if [ "$c" -ge 32 ] && [ "$c" -lt 127 ]; then
        lk=text lk_text=$(printf "\\$(printf '%03o' "$c")")
      elif [ "$c" -ge 192 ] && [ "$c" -lt 248 ]; then
        n=1
        [ "$c" -ge 224 ] && n=2
        [ "$c" -ge 240 ] && n=3
        lk_text=$(printf "\\$(printf '%03o' "$c")")
        while [ $n -gt 0 ]; do
          key
          [ -n "$c" ] || break
          lk_text=$lk_text$(printf "\\$(printf '%03o' "$c")")
          n=$((n - 1))
        done
        lk=text
      fi ;;
  esac
}

# query_back: $query without its last character (UTF-8: its continuation
# bytes go with it).
query_back() {
  query=$(printf '%s' "$query" | LC_ALL=C sed 's/[\x80-\xbf]*$//; s/.$//')
}

# list_picked: the folder of row $pick of $shown_entries into $picked
# (empty when there is none).
list_picked() {
  picked=$(printf '%s' "$shown_entries" | sed -n "${pick}{p;q;}")
  picked=${picked%%"$tab"*}
}

# list_raw / list_cooked: the terminal a key at a time for the list, and
# back to lines for a question or an entry.
list_raw() { stty -icanon -echo -isig min 1 time 0 2>/dev/null; }
list_cooked() { [ -n "$tty_mode" ] && stty "$tty_mode" 2>/dev/null; }

# line_entry PROMPT: one line typed on the terminal (UTF-8, the terminal's
# own line editing) into $answer, control bytes dropped; false on Ctrl-D.
line_entry() {
  list_cooked
  say '\n%s' "$1"
  IFS= read -r answer || { list_raw; return 1; }
  answer=$(printf '%s' "$answer" | LC_ALL=C tr -d '\000-\037\177')
  list_raw
}

# save_line FILE TEXT: TEXT as the one line of FILE; a TEXT of blanks
# alone removes FILE.
save_line() {
  home_lock  # a replace of the folder takes the file over under the lock
  case $2 in
    *[![:space:]]*) printf '%s\n' "$2" >"$1.new" && mv "$1.new" "$1" ;;
    *) rm -f "$1" ;;
  esac
  sl_rc=$?
  home_unlock
  return $sl_rc
}

# edit_note DIR: the note of a client, in $EDITOR when it is set, else as
# one line.
edit_note() {
  if [ -n "${EDITOR:-}" ]; then
    list_cooked
    clear_screen
    # EDITOR may hold options ("emacs -nw"): its words are the command.
    $EDITOR "$1/NOTE.TXT"
    list_raw
  else
    read_first "$1/NOTE.TXT"
    line_entry "備註（目前：$fl；直接按 Enter 不改，空白一格清除）：" || return
    [ -n "$answer" ] && save_line "$1/NOTE.TXT" "$answer"
  fi
}

# trash_client FOLDER: the client folder into TRASH (a name taken there
# gets "~2", "~3" ..).
trash_client() {
  mkdir -p "$home/TRASH" || return
  t=$1 i=1
  home_lock  # one rename, another menu's changes aside
  while [ -e "$home/TRASH/$t" ]; do i=$((i + 1)) t="$1~$i"; done
  mv -T "$home/$1" "$home/TRASH/$t"
  tc_rc=$?
  home_unlock
  return $tc_rc
}

# restore_client FOLDER: a folder of TRASH back among the clients under its
# own name (without the "~N" of the trash); false when a client of that
# name is there.
restore_client() {
  r=${1%~[0-9]*}
  home_lock  # one rename, another menu's changes aside
  [ ! -e "$home/$r" ] && mv -T "$home/TRASH/$1" "$home/$r"
  rc_rc=$?
  home_unlock
  return $rc_rc
}

# fallback_client: a current client when the current one is gone: the
# first of the list, else the sample chart (made again).
fallback_client() {
  list_entries "$home"
  first=${entries%%"$nl"*}
  first=${first%%"$tab"*}
  if [ -n "$first" ]; then
    set_client "$first"
    return
  fi
  rm -rf "$session/sample" && mkdir "$session/sample" && cp "$here"/SAMPLE/* "$session/sample/" &&
    client_put "$session/sample" "$sample" replace || exit 1
  set_client "$sample"
}

# run_list VIEW: the list over the clients (VIEW clients) or over TRASH
# (VIEW trash) until Esc, Ctrl-C or a choice.
run_list() {
  view=$1 query="" pick=1
  if [ "$view" = clients ]; then
    dir=$home
    list_entries "$dir"
    at=$(printf '%s' "$entries" | grep -n -F -- "$client$tab" | head -n 1 | cut -d: -f1)
    pick=${at:-1}
  else
    dir=$home/TRASH
    list_entries "$dir"
  fi
  list_filter
  while :; do
    [ "$pick" -gt "$matches" ] && pick=$matches
    [ "$pick" -lt 1 ] && pick=1
    if [ "$view" = clients ]; then
      list_draw "選擇命盤" \
        "打字即搜尋（姓名、日期、備註）  ↑↓ 移動  PgUp/PgDn 翻頁  Enter 改用此命盤" \
        "Ctrl-R 改名  Ctrl-N 備註  Ctrl-D 刪除（移到回收筒）  Ctrl-T 回收筒  Esc 回選單"
    else
      list_draw "回收筒" \
        "打字即搜尋  ↑↓ 移動  PgUp/PgDn 翻頁  Enter 復原此命盤  Esc 回命盤清單"
    fi
    list_key
    list_picked
    case $lk in
      quit) return ;;
      esc)
        [ -z "$query" ] && return
        query="" pick=1
        list_filter ;;
      up) pick=$((pick - 1)) ;;
      down) pick=$((pick + 1)) ;;
      pgup) pick=$((pick - list_rows)) ;;
      pgdn) [ $((pick + list_rows)) -le "$matches" ] && pick=$((pick + list_rows)) ;;
      text) query=$query$lk_text pick=1; list_filter ;;
      bs) [ -n "$query" ] && { query_back; pick=1; list_filter; } ;;
      enter)
        [ -n "$picked" ] || continue
        if [ "$view" = clients ]; then
          is_client "$home/$picked" && set_client "$picked"
          return
        fi
        if ! restore_client "$picked"; then
          list_cooked
          pause "命盤 ${picked%~[0-9]*} 已在清單中，無法復原。"
          list_raw
        fi
        list_entries "$dir"
        list_filter ;;
      ctrl-r)
        [ "$view" = clients ] && [ -n "$picked" ] || continue
        line_entry "命盤 $picked 顯示之名稱（命盤本身之姓名不變；直接按 Enter 不改，空白一格恢復原名）：" || continue
        [ -n "$answer" ] && save_line "$home/$picked/NAME.TXT" "$answer"
        list_entries "$dir"
        list_filter ;;
      ctrl-n)
        [ "$view" = clients ] && [ -n "$picked" ] || continue
        edit_note "$home/$picked"
        list_entries "$dir"
        list_filter ;;
      ctrl-d)
        [ "$view" = clients ] && [ -n "$picked" ] || continue
        list_cooked
        if ask_no "刪除命盤 $picked 嗎（移到回收筒，可以復原）？"; then
          trash_client "$picked" || pause "命盤 $picked 無法移到回收筒。"
          [ "$picked" = "$client" ] && ! is_client "$home/$client" && fallback_client
        fi
        list_raw
        list_entries "$dir"
        list_filter ;;
      ctrl-t)
        [ "$view" = clients ] || continue
        run_list trash
        view=clients dir=$home query="" pick=1
        list_entries "$dir"
        list_filter ;;
    esac
  done
}

# choose_client: the client list; the one chosen becomes the current
# client.  Esc (or Ctrl-C) leaves the current one as it was.
choose_client() {
  if ! tty_mode=$(stty -g 2>/dev/null); then
    tty_mode=""
    return
  fi
  list_raw
  run_list clients
  stty "$tty_mode"
  tty_mode=""
}

# current_present: true while the current client's folder holds its chart.
# A folder removed by hand is said once, in the suite's words; then the
# client list comes, and a list left without a choice falls back to the
# sample chart (made again when it is gone too).
current_present() {
  is_client "$home/$client" && return 0
  clear_screen
  pause "命盤 $client 已不在工作目錄（資料夾已被移除），請另選命盤。"
  choose_client
  is_client "$home/$client" || fallback_client
  return 1
}

# --- the steps ----------------------------------------------------------

# make_index FILE: the index of the current client's folder (the current
# folder) into FILE: one line per report that
# exists and the manual, picked by name from REPORTS.NDX (Big5 bytes, so
# grep in C); the yearly and monthly reports of every year, by year, from
# its lines YEAR-@ and MONTH-@ (" @ " the year, the name quoted).
make_index() {
  mi_out=$1
  printf '' >"$mi_out"
  for r in CHART NATAL; do
    [ -f "$r.RPT" ] && LC_ALL=C grep "^$r " "$here/REPORTS.NDX" >>"$mi_out"
  done
  for r in YEAR MONTH; do
    for f in "$r"-[0-9][0-9][0-9][0-9].RPT; do
      [ -f "$f" ] || continue
      y=${f#"$r"-}
      y=${y%.RPT}
      LC_ALL=C grep "^$r-@ " "$here/REPORTS.NDX" | LC_ALL=C awk -v name="\"$f\"" -v y="$y" '
        { line = sprintf("%-19s", name) substr($0, 20); gsub(/ @ /, " " y " ", line); print line }' >>"$mi_out"
    done
  done
  LC_ALL=C grep "^MANUAL " "$here/REPORTS.NDX" >>"$mi_out"
}

read_reports() {
  cd "$home/$client" || return
  # The index is made beside the folder and renamed in (a folder that
  # cannot be written is said, and the menu comes back).
  if ! index_put; then
    cd "$home" || exit 1
    pause "命盤資料夾 $client 無法寫入，無法建立報表目錄 NDX.REF。"
    return
  fi
  "$bin/docview"
  cd "$home" || exit 1
}

# index_put: the index (make_index) and the MANUAL link made in the
# session's scratch and renamed into the current folder (the client's),
# under the home's lock; false when the folder cannot be written.
index_put() {
  rm -rf "$session/index" && mkdir "$session/index" || return 1
  make_index "$session/index/NDX.REF" 2>/dev/null || return 1
  home_lock
  ip_rc=0
  mv -T "$session/index/NDX.REF" NDX.REF 2>/dev/null || ip_rc=1
  if [ $ip_rc = 0 ] && [ ! -e MANUAL ] && [ ! -L MANUAL ]; then
    ln -s ../MANUAL "$session/index/MANUAL" && mv -T "$session/index/MANUAL" MANUAL 2>/dev/null || ip_rc=1
  fi
  home_unlock
  return $ip_rc
}

# read_answer: one line typed on the terminal into $answer; false when the
# user goes back instead (Esc, Ctrl-C, Ctrl-D, the end of input).  The
# terminal is read a key at a time, so that Esc takes effect at once; an
# arrow or function key (Esc and the rest of its sequence at once) is
# ignored.  Without a terminal a plain line is read.  key: the next byte
# from the terminal into $c, as a number (empty when none came).
# The byte is read by dd in the background and waited for with wait, which
# a signal interrupts at once (its trap restores the terminal) instead of
# after the next key.
key() {
  dd bs=1 count=1 <&7 >"$session/key" 2>/dev/null &
  key_pid=$!
  # A trap that goes on (Ctrl-C's) lets the read go on too.
  while ! wait "$key_pid" && kill -0 "$key_pid" 2>/dev/null; do :; done
  key_pid=""
  c=$(od -An -tu1 <"$session/key" | tr -d ' \n')
}
read_answer() {
  answer=""
  if ! tty_mode=$(stty -g 2>/dev/null); then
    tty_mode=""
    IFS= read -r answer
    return
  fi
  stty -icanon -echo -isig min 1 time 0
  ok=1
  while :; do
    key
    case $c in
      "" | 3 | 4) break ;;
      27)
        # A key's sequence follows at once: "[" and parameters up to a
        # final byte (64..126), or "O" and one byte.  Anything else is Esc.
        stty min 0 time 1
        key
        case $c in
          91) while key && [ -n "$c" ] && { [ "$c" -lt 64 ] || [ "$c" -gt 126 ]; }; do :; done ;;
          79) key ;;
          *) c=esc ;;
        esac
        stty min 1 time 0
        [ "$c" = esc ] && break ;;
      10 | 13) ok=0; break ;;
      8 | 127)
        if [ -n "$answer" ]; then
          answer=${answer%?}
          printf '\b \b'
        fi ;;
      *)
        if [ "$c" -ge 32 ] && [ "$c" -lt 127 ]; then
          ch=$(printf "\\$(printf '%03o' "$c")")
          answer=$answer$ch
          printf '%s' "$ch"
        fi ;;
    esac
  done
  stty "$tty_mode"
  tty_mode=""
  return $ok
}

# report_years: the first year of the current client's reports, the birth
# year (a luck report starts at the birth), or the calendar's first year.
report_years() {
  ry=$(client_date "$home/$client")
  ry=${ry%%-*}
  ry=${ry#"${ry%%[!0]*}"}
  if [ -z "$ry" ] || [ "$ry" -lt "$first_year" ] || [ "$ry" -gt "$last_year" ]; then
    ry=$first_year
  fi
  printf '%s\n' "$ry"
}

# ask_year: the year of a luck report into $year; false when the user goes
# back to the menu.  Only a year from the client's birth year to the end of
# the calendar is taken; an empty answer takes the default: the year asked
# last, at first this year, moved into the range when outside it.
ask_year() {
  from=$(report_years)
  [ -n "$last_year_asked" ] || last_year_asked=$(date +%Y)
  default=$last_year_asked
  [ "$default" -lt "$from" ] && default=$from
  [ "$default" -gt "$last_year" ] && default=$last_year
  clear_screen
  while :; do
    say '請輸入西元年份（%s..%s，直接按 Enter 為 %s，Esc 回選單）：' \
      "$from" "$last_year" "$default"
    read_answer || { printf '\n'; return 1; }
    printf '\n'
    case $answer in
      "") year=$default; return 0 ;;
      *[!0-9]*) ;;
      ?????*) ;;
      *)
        if [ "$answer" -ge "$from" ] && [ "$answer" -le "$last_year" ]; then
          year=$answer last_year_asked=$answer
          return 0
        fi ;;
    esac
    say '「%s」不是 %s 到 %s 的西元年份，請重新輸入。\n' "$answer" "$from" "$last_year"
  done
}

# remake_ok REPORT: true when REPORT is not in the current client's folder
# yet, or the user wants it made again.
remake_ok() {
  [ -f "$home/$client/$1" ] || return 0
  clear_screen
  ask "報表 $1 已存在，重新製作嗎？"
}

# The notices of a chart (its "※" lines, Big5 ※ = A1 B0) into the natal
# report after its heading, the line of the lunar date (Big5 農曆：).
# natal_with_notices: TERMGEN's natal report, with the notices of the
# chart copied into the run's folder, to standard output.
natal_with_notices() {
  "$bin/termgen" NATAL.MAP >NATAL.OUT || return
  LC_ALL=C awk -v mark="$(printf '\241\260')" -v after="$(printf '\271\101\276\344\241\107')" '
    FNR == NR { if (index($0, mark) == 1) notes = notes $0 "\n"; next }
    { print }
    !done && index($0, after) == 1 { printf "%s", notes; done = 1 }' \
    CHART.RPT NATAL.OUT
}

natal_report() {
  remake_ok NATAL.RPT || return
  clear_screen
  r=$(run_dir) || { pause "工作目錄無法準備。"; return; }
  if keep_report "$r" NATAL.RPT natal_with_notices; then
    ask "本命報表 NATAL.RPT 已完成，立即閱讀嗎？" && read_reports
  else
    pause "本命報表未能完成。"
  fi
}

# luck_report MAP KIND: a yearly or monthly report for the year asked, kept
# as KIND-<year>.RPT beside the reports of the other years.
luck_report() {
  ask_year || return
  set -- "$1" "$2-$year.RPT"
  remake_ok "$2" || return
  r=$(run_dir) || { pause "工作目錄無法準備。"; return; }
  # The natal pillars and the nine major-luck periods into the DATA file
  # LUCKDATA.DAT that LUCKGEN reads (TERMGEN with LUCKPREP.MAP).
  if ! (cd "$r" && "$bin/termgen" LUCKPREP.MAP >PREP.LOG); then
    pause "大運資料未能準備（TERMGEN LUCKPREP.MAP）。"
    return
  fi
  clear_screen
  if keep_report "$r" "$2" "$bin/luckgen" "$1" "$year"; then
    ask "報表 $2 已完成，立即閱讀嗎？" && read_reports
  else
    pause "報表 $2 未能完成。"
  fi
}

# enter_birth: BIRTHIN in a scratch folder; a chart made there becomes a
# new client, or replaces the chart of the same birth date and name when
# the user agrees (the old chart's reports go with it).
enter_birth() {
  clear_screen
  b="$session/birth"
  rm -rf "$b" && mkdir "$b" || return
  draft_offer "$b"
  (cd "$b" && "$bin/birthin" /N /C >CHART.RPT)
  rc=$?
  draft_keep "$b"
  if [ $rc -ne 0 ] || ! is_client "$b"; then
    rm -rf "$b"
    return
  fi
  name=$(client_name "$b")
  # The old chart and its reports go, the new chart comes, as one change
  # (client_put); a client of that name that another menu made meanwhile is
  # asked about too.
  eb_how=""
  while :; do
    client_put "$b" "$name" $eb_how
    case $? in
      0) break ;;
      1) rm -rf "$b"; pause "命盤資料夾 $name 無法建立。"; return ;;
    esac
    if ! ask "命盤 $name 已存在，以剛輸入的取代嗎（原有報表一併刪除）？"; then
      rm -rf "$b"
      is_client "$home/$name" && set_client "$name"
      return
    fi
    # The name shown in the list and the note are the person's: they stay
    # (client_put takes them over under the lock).
    eb_how=replace
  done
  set_client "$name"
  show_chart
  ask "命盤已建立，立即製作本命報表嗎？" && natal_report
}

# An entry that BIRTHIN's idle limit closed stays as its draft (BIRTHIN
# /C writes _CNDRAFT.DAT) in $CHARTSUITE_HOME/draft, and the next (1)
# offers to go on with it.
# draft_offer DIR: asks about a draft there is; Y puts it into DIR for
# BIRTHIN, N drops it.
draft_offer() {
  [ -f "$home/draft" ] || return 0
  if ask "上次的輸入因閒置過久而中止，接著輸入嗎？"; then
    mv "$home/draft" "$1/_CNDRAFT.DAT"
  else
    rm -f "$home/draft"
  fi
}

# draft_keep DIR: the draft BIRTHIN left in DIR kept, and said.
draft_keep() {
  [ -f "$1/_CNDRAFT.DAT" ] || return 0
  mv "$1/_CNDRAFT.DAT" "$home/draft" || return
  clear_screen
  pause "表格閒置過久而關閉，輸入未儲存；下次選 (1)輸入生辰 可接著輸入。"
}

# show_chart: the current client's chart box and its notices, as BIRTHIN
# printed them, until a key.
show_chart() {
  clear_screen
  "$bin/rpt2utf8" "$home/$client/CHART.RPT"
  pause ""
}

# --- reports on paper and as PDF ----------------------------------------
# The reader's item: the current client's reports (the chart box, the
# natal report, the yearly and monthly reports of every year, as the
# reader's index lists them) in a BATPANEL menu; a report chosen is
# printed (rpt2pdf lays it out, lp takes the PDF: $LPDEST or $PRINTER, else
# the system's default printer) or saved as a PDF in the client's folder,
# named after the report and its year (NATAL.pdf, YEAR-2027.pdf); R reads
# them all with DOCVIEW.

# name_lines RUN: the current client's name for the reports' title lines:
# from the heading of the chart box copied into RUN (【林美華 小姐】), added to the run's TEXT
# file as its line 36, and a 1 as line 37 (the scripts print the name when
# they find it).  A chart without a name (【男命】) adds nothing and the
# reports say 男命 or 女命.  The TEXT file is split at blanks, so the name
# keeps none.
name_lines() {
  nl_head=$(LC_ALL=C sed -n '1{s/\r$//;p;q;}' "$1/CHART.RPT" 2>/dev/null)
  case $nl_head in *" "*) ;; *) return 0 ;; esac
  nl_name=$(printf '%s' "${nl_head% *}" | LC_ALL=C sed 's/^\xa1\x69//' | LC_ALL=C tr -d ' \000-\037\177')
  [ -n "$nl_name" ] || return 0
  printf '\r\n%s\r\n1\r\n' "$nl_name" >>"$1/_CNCALT2.DAT"
}

# report_files: the current client's reports as the reader's index lists
# them, one "FILE<tab>DESCRIPTION" (Big5) a line; run in the client's folder.
report_files() {
  make_index "$session/reports.ndx" 2>/dev/null || return 1
  LC_ALL=C awk '
    { sub(/\r$/, "") }
    /^MANUAL / { next }
    /^"/ { f = substr($0, 2); f = substr(f, 1, index(f, "\"") - 1) }
    !/^"/ { f = $1 "." $2 }
    { d = substr($0, 20); sub(/^ +/, "", d); print f "\t" d }' "$session/reports.ndx"
}

# pdf_print FILE: FILE laid out as PDF and handed to lp as one job.
pdf_print() {
  command -v lp >/dev/null 2>&1 || return 1
  "$bin/rpt2pdf" -o "$session/print.pdf" "$1" 2>/dev/null || return 1
  lp "$session/print.pdf" >/dev/null 2>&1
  pp_rc=$?
  rm -f "$session/print.pdf"
  return $pp_rc
}

# report_action FILE: print FILE or save it as a PDF, as the user picks.
report_action() {
  ra_pdf=${1%.RPT}.pdf
  printf '\n'
  drop_typeahead
  "$bin/keypick" "$1：P)列印  S)存成 $ra_pdf  N)取消" P S N
  case $? in
    1)
      if pdf_print "$1"; then pause "$1 已送往印表機。"
      else pause "印表機無法使用（沒有 lp、CUPS 或預設印表機），$1 未能列印。"; fi ;;
    2)
      # Made in the scratch, renamed into the folder under the home's lock.
      if "$bin/rpt2pdf" -o "$session/$ra_pdf" "$1" 2>/dev/null && home_lock &&
         { mv -f "$session/$ra_pdf" "$ra_pdf"; ra_rc=$?; home_unlock; [ $ra_rc = 0 ]; }; then
        pause "已存成 $home/$client/$ra_pdf"
      else
        pause "$ra_pdf 未能存檔。"
      fi ;;
  esac
}

reports_menu() {
  if [ ! -x "$bin/rpt2pdf" ]; then read_reports; return; fi
  cd "$home/$client" || return
  # A folder that cannot take the reader's index is said at once, as the
  # reader says it.
  if ! index_put; then
    cd "$home" || exit 1
    pause "命盤資料夾 $client 無法寫入，無法建立報表目錄 NDX.REF。"
    return
  fi
  rm_pick=1  # R, the first item: Enter reads them, as the item did before
  while :; do
    report_files | head -9 >"$session/reports"
    [ -s "$session/reports" ] || { read_reports; break; }
    set --
    while IFS="$tab" read -r rm_file rm_desc; do
      set -- "$@" "$(printf '%-15s%s' "$rm_file" "$rm_desc")"
    done <"$session/reports"
    make_menu "$here/READER.MNU" "$session/READER.MNU" "$@" || break
    clear_screen
    "$bin/batpanel" "$session/READER.MNU" "$rm_pick"
    rm_rc=$?
    case $rm_rc in
      0) break ;;
      99) read_reports; cd "$home/$client" || break ;;
      *)
        rm_pick=$((rm_rc + 1))  # the report's place in the menu, after R
        rm_file=$(LC_ALL=C sed -n "${rm_rc}{s/$tab.*//;p;q;}" "$session/reports")
        [ -f "$rm_file" ] && { clear_screen; report_action "$rm_file"; } ;;
    esac
  done
  cd "$home" || exit 1
}

# --- births from a list (birthin --chart) ----------------------------------
# The item (7) and "workflow.sh --import FILE" read a CSV file of births,
# one a line: name,sex,date,time,place (UTF-8): the name may be empty (a
# blank parts surname and given name), sex 男 女 M or F, the date
# YYYY-MM-DD (Gregorian), the time HH or HH:MM, and the place, which takes
# the rest of the line (a gazetteer name, or LON,LAT[,ZONE]; empty: none);
# quotes around the name or the place are dropped.  A first line that
# starts with name, or 姓名, is a heading; empty lines and lines starting
# with # are left out.  Each birth becomes a client folder through
# birthin --chart, as one entered with (1); a line birthin refuses, or a
# client that is there already, is said with its line number, and the next
# line is read.
# import_births FILE: true when every birth of FILE became a client.
import_births() {
  ib_file=$1 ib_n=0 ib_made=0 ib_refused=0
  if [ ! -f "$ib_file" ] || [ ! -r "$ib_file" ]; then
    say '沒有名單檔 %s。\n' "$ib_file"
    return 1
  fi
  ib_dir="$session/import"
  while IFS= read -r ib_line || [ -n "$ib_line" ]; do
    ib_n=$((ib_n + 1))
    ib_line=$(printf '%s' "$ib_line" | tr -d '\r')
    case $ib_line in
      "" | "#"*) continue ;;
      name,* | 姓名,*) [ $ib_n = 1 ] && continue ;;
    esac
    case $ib_line in
      *,*,*,*) ;;
      *)
        say '第 %d 行不收：欄位不足（姓名,性別,日期,時間,出生地）\n' "$ib_n"
        ib_refused=$((ib_refused + 1))
        continue
        ;;
    esac
    ib_name=${ib_line%%,*} ib_rest=${ib_line#*,}
    ib_sex=${ib_rest%%,*} ib_rest=${ib_rest#*,}
    ib_date=${ib_rest%%,*} ib_rest=${ib_rest#*,}
    ib_time=${ib_rest%%,*}
    case $ib_rest in *,*) ib_place=${ib_rest#*,} ;; *) ib_place="" ;; esac
    ib_name=${ib_name#\"} ib_name=${ib_name%\"} ib_place=${ib_place#\"} ib_place=${ib_place%\"}
    set -- --chart --sex "$ib_sex" --date "$ib_date" --time "$ib_time" --place "$ib_place"
    [ -n "$ib_name" ] && set -- "$@" --name "$ib_name"
    rm -rf "$ib_dir" && mkdir "$ib_dir" || return 1
    if ! (cd "$ib_dir" && "$bin/birthin" "$@" >CHART.RPT 2>"$session/import.err"); then
      say '第 %d 行不收：%s\n' "$ib_n" "$(sed 's/^birthin: //' "$session/import.err" | tr '\n' ' ')"
      ib_refused=$((ib_refused + 1))
      continue
    fi
    ib_client=$(client_name "$ib_dir")
    client_put "$ib_dir" "$ib_client"
    case $? in
      0) ib_made=$((ib_made + 1)) ;;
      2) say '第 %d 行不收：命盤 %s 已存在\n' "$ib_n" "$ib_client"
         ib_refused=$((ib_refused + 1)) ;;
      *) say '第 %d 行不收：命盤資料夾 %s 無法建立\n' "$ib_n" "$ib_client"
         ib_refused=$((ib_refused + 1)) ;;
    esac
  done <"$ib_file"
  rm -rf "$ib_dir"
  say '名單 %s：建立 %d 個命盤，%d 行不收。\n' "$ib_file" "$ib_made" "$ib_refused"
  [ $ib_refused = 0 ]
}

# import_menu: the item (7): asks for the file, reads it, waits for a key.
import_menu() {
  clear_screen
  say '出生名單 CSV：姓名,性別,日期,時間,出生地（例：王小明,M,1995-03-15,10:30,臺北市）\n'
  line_entry '名單檔（Enter 取消）：' || return
  [ -n "$answer" ] || return
  import_births "$answer"
  pause ""
}

if [ "${1:-}" = --import ]; then
  import_births "${2:-}"
  exit $?
fi

item=1
while :; do
  current_present
  make_menu "$here/WORKFLOW.MNU" "$session/WORKFLOW.MNU" "$(client_label "$home/$client")" || exit 1
  clear_screen
  "$bin/batpanel" "$session/WORKFLOW.MNU" $item
  rc=$?
  [ $rc -ne 0 ] && item=$rc
  case $rc in 2 | 3 | 4 | 5) current_present || continue ;; esac
  case $rc in
    1) enter_birth ;;
    2) natal_report ;;
    3) luck_report YEARLUCK.MAP YEAR ;;
    4) luck_report MONTHLUK.MAP MONTH ;;
    5) reports_menu ;;
    6) choose_client ;;
    7) import_menu ;;
    *) break ;;
  esac
done
clear_screen
exit 0
