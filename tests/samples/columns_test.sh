#!/bin/sh
# The relation rows of the yearly and monthly reports stand under their
# headers: in every report of the table below, the row after a header
# "流年地支與：年支午  月支子 ..." (or "月支與：...") holds a label and then one
# value (刑, 沖, 合 or a blank 　) per header item, and each value starts in
# the column of its item's name.  Columns are counted in Big5 bytes, which
# are the report's screen columns.
# $1: directory of the programs, $2: share/chartsuite of the build,
# $3: this directory.
. "$3/lib.sh"

# The Big5 bytes of the header prefixes and of the values a row may hold.
printf '流年地支與：\n月支與：\n　\n刑\n沖\n合\n' >"$work/words.txt"
"$bin/mkbig5" "$work/words.txt" "$work/words.big5" || exit 1

# A chart directory: the examples, a chart and its luck preparation.
chart_dir() {
  mkdir "$work/$1" && cd "$work/$1" || exit 1
  examples_with "$1"
  setsid -w "$bin/termgen" LUCKPREP.MAP </dev/null >/dev/null 2>&1 || fail "$1: luck preparation"
}
chart_dir sample
chart_dir female

# check CHART MAP YEAR ROWS: the report of MAP for YEAR on CHART has ROWS
# relation rows and every one of them is aligned with its header.  Prints
# the values that are not blank, so that the caller can see that rows with
# relations were among those checked.
check() {
  cd "$work/$1" || exit 1
  out="$1-$2-$3"
  setsid -w "$bin/luckgen" "$2" "$3" </dev/null >"$out.rpt" 2>"$out.err" ||
    { fail "$out: exit code $?: $(cat "$out.err")"; return; }
  LC_ALL=C awk -v want="$4" -v name="$out" '
    FNR == NR { word[FNR] = $0; sub(/\r$/, "", word[FNR]); next }
    { sub(/\r$/, "") }
    # runs(s, from): the runs of bytes other than blanks in s, with the
    # column (from 1) where each starts, into run[] and col[]; returns the
    # count.  A Big5 pair never holds a blank byte, so blanks split runs.
    function runs(s, from,   n, i, c) {
      n = 0
      for (i = from; i <= length(s); ++i) {
        c = substr(s, i, 1)
        if (c == " ") continue
        if (i == from || substr(s, i - 1, 1) == " ") { ++n; col[n] = i; run[n] = "" }
        run[n] = run[n] c
      }
      return n
    }
    header != "" {
      rows++
      nv = runs($0, 1) - 1  # the first run is the label
      if (nv != nitems) {
        printf "%s line %d: %d values under %d header items\n", name, FNR, nv, nitems
        bad++
      }
      for (k = 1; k <= nv && k <= nitems; ++k) {
        v = run[k + 1]
        if (v != word[3] && v != word[4] && v != word[5] && v != word[6]) {
          printf "%s line %d: value %d is not a relation\n", name, FNR, k; bad++
        } else if (col[k + 1] != itemcol[k]) {
          printf "%s line %d: value %d in column %d, its header item in column %d\n",
                 name, FNR, k, col[k + 1], itemcol[k]
          bad++
        } else if (v != word[3]) {
          shown++
        }
      }
      header = ""
      next
    }
    index($0, word[1]) == 1 || index($0, word[2]) == 1 {
      header = index($0, word[1]) == 1 ? word[1] : word[2]
      nitems = runs($0, length(header) + 1)
      for (k = 1; k <= nitems; ++k) {
        itemcol[k] = col[k]
        if (length(run[k]) != 6) {
          printf "%s line %d: header item %d is not a name and a branch\n", name, FNR, k; bad++
        }
      }
      if (nitems < 5) { printf "%s line %d: %d header items\n", name, FNR, nitems; bad++ }
    }
    END {
      if (rows != want) { printf "%s: %d relation rows, wanted %d\n", name, rows, want; bad++ }
      print shown + 0 > (name ".shown")
      exit bad ? 1 : 0
    }' "$work/words.big5" "$out.rpt" || fail "$out: relation rows out of place"
  shown=$((shown + $(cat "$out.shown")))
}

shown=0
# CHART   MAP           YEAR  ROWS
check sample YEARLUCK.MAP 1970 1
check sample YEARLUCK.MAP 1995 1
check sample YEARLUCK.MAP 2008 1
check sample YEARLUCK.MAP 2010 1
check sample MONTHLUK.MAP 1995 12
check sample MONTHLUK.MAP 2008 12
check sample YEARLUCK.MAP 2100 1
check female YEARLUCK.MAP 1984 1
check female YEARLUCK.MAP 2001 1
check female MONTHLUK.MAP 1990 12
check female MONTHLUK.MAP 2050 12
# Rows with relations (not only blanks) were among those checked.
[ "$shown" -ge 20 ] || fail "only $shown relation values that are not blank"

[ $fails = 0 ] || { echo "$fails failure(s)"; exit 1; }
echo "relation rows under their headers: ok ($shown relations)"
