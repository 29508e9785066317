#!/bin/sh
# compare_years.sh CALGEN SOURCE_DIR FIRST LAST: the rows of FIRST..LAST
# that `calgen --years` computes (nl_Bar, jc_Bar, then the jie minutes) must
# be those of the committed calendar/tables.inc and jie_minutes.inc, byte
# for byte.  The ranges together cover every row; the regeneration check
# runs as several of them side by side.
calgen="$1" src="$2" first="$3" last="$4"
tables="$src/calendar/tables.inc" jie="$src/calendar/jie_minutes.inc"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# rows FILE LINE: the rows of FIRST..LAST of a table whose 1912 row is LINE.
rows() { sed -n "$(($2 + first - 1912)),$(($2 + last - 1912))p" "$1"; }
nl=$(grep -n '^    "01 ' "$tables" | sed -n 1p | cut -d: -f1)
jc=$(grep -n '^    "01 ' "$tables" | sed -n 2p | cut -d: -f1)
jm=$(grep -n '// 1912$' "$jie" | cut -d: -f1)
[ -n "$nl" ] && [ -n "$jc" ] && [ -n "$jm" ] || { echo "FAIL: the 1912 rows not found"; exit 1; }
{ rows "$tables" "$nl"; rows "$tables" "$jc"; rows "$jie" "$jm"; } >"$work/committed"
"$calgen" --years "$first" "$last" >"$work/regenerated" || { echo "FAIL: calgen --years $first $last"; exit 1; }
if ! cmp -s "$work/committed" "$work/regenerated"; then
  echo "FAIL: the rows of $first..$last differ from the committed tables:"
  diff "$work/committed" "$work/regenerated" | head -20
  exit 1
fi
