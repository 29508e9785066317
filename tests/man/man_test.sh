#!/bin/bash
# One manual page rendered as man shows it: no warning from man or groff,
# the sections a reader looks for, the page's name and the suite's version.
# $1: the page (a roff file), $2: its name, $3: the suite's version.
page="$1" name="$2" version="$3"
command -v man >/dev/null || { echo "man not installed: skipped"; exit 77; }
[[ -f "$page" ]] || { echo "FAIL: no $page"; exit 1; }
out="$(mktemp)" err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l "$page" >"$out" 2>"$err"
rc=$?
fail() { echo "FAIL: $name.1: $*"; echo "----- page -----"; cat "$out"; exit 1; }
[[ $rc == 0 ]] || fail "man ended with $rc: $(cat "$err")"
[[ ! -s "$err" ]] || fail "warnings: $(cat "$err")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" ENVIRONMENT EXAMPLES "SEE ALSO"; do
  grep -qx "$section" "$out" || fail "no section $section"
done
grep -q "^       $name - " "$out" || fail "NAME does not name $name"
grep -q -- "--help" "$out" || fail "--help not described"
grep -q -- "--version" "$out" || fail "--version not described"
grep -q "CHARTSUITE_HOME" "$out" || fail "CHARTSUITE_HOME not described"
grep -q "chartsuite $version" "$out" || fail "not the version $version"
# Every line fits the 80 columns asked for (a Chinese character takes two).
width="$(LC_ALL=C.UTF-8 wc -L <"$out")"
[[ $width -le 80 ]] || fail "a line $width columns wide"
echo "$name.1 renders without warnings"
