# Set-up shared by the scripts that run the programs on the Big5 examples.
#
#   . "$3/lib.sh"      with $1: directory of the programs, $2: share/chartsuite
#                      of the build, $3: this directory
#
# Sets bin, share and here (those three directories, absolute) and work, a
# scratch directory removed when the script ends, which is CHARTSUITE_HOME
# too: no settings file, so the society's texts are the placeholders.
#
# Functions:
#   fail MESSAGE       prints MESSAGE and counts it in $fails
#   examples_with CHART
#                      copies the examples into the current directory with
#                      CHART's _CNCALT2.DAT: sample (the examples' own) or
#                      female (FEMALE_CNCALT2.TXT in Big5)
#   page_footers REPORT PAGES BANNER
#                      true when REPORT (Big5) has PAGES pages and every
#                      page ends with the footer: BANNER (Big5, not empty)
#                      from column 61, then a form feed

bin=$(cd "$1" && pwd) || exit 1
share=$(cd "$2" && pwd) || exit 1
here=$(cd "$3" && pwd) || exit 1
[ -f "$share/examples/NATAL.MAP" ] && [ -f "$share/examples/YEARLUCK.MAP" ] ||
  { echo "no Big5 examples in $share"; exit 1; }
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
CHARTSUITE_HOME=$work
export CHARTSUITE_HOME
fails=0

fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

examples_with() {
  cp "$share"/examples/*.* . || exit 1
  if [ "$1" = sample ]; then
    cp "$share/examples/SAMPLE/_CNCALT2.DAT" . || exit 1
  else
    "$bin/mkbig5" "$here/FEMALE_CNCALT2.TXT" _CNCALT2.DAT || exit 1
  fi
}

page_footers() {
  banner=$3 LC_ALL=C awk -v want="$2" '
    BEGIN { banner = ENVIRON["banner"] }
    { sub(/\r$/, "") }
    /\f/ { pages++; if (substr($0, 61) != banner "\f") bad = NR }
    END { if (pages != want || bad || banner == "") exit 1 }' "$1"
}
