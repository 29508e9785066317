#!/bin/sh
# rpt2pdf, a report as PDF, read back by poppler (pdfinfo, pdffonts,
# pdftotext, pdftoppm), which did not write it: the natal report's pages,
# its lines in order and its banner in column 61; glyph boxes on the
# 80-column grid (a Big5 character two cells, ASCII one); box lines that
# join on the rendered sheet; page breaks, a page longer than a sheet,
# several files; the sheet from --paper and PAPER=, the face from PDFFONT=;
# errors, --help and --version.  $1: directory of the programs, $2:
# share/chartsuite of the build, $3: this directory, $4: the suite's version.
. "$3/lib.sh"
version=$4
for tool in pdfinfo pdffonts pdftotext pdftoppm python3; do
  command -v $tool >/dev/null || { echo "$tool not installed (Debian: poppler-utils): skipped"; exit 77; }
done
cd "$work" || exit 1

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# text PDF [FIRST LAST]: the text of the sheets, line by line as laid out,
# blanks squeezed, empty lines dropped.
squeeze() { sed 's/　/ /g; s/[[:space:]]\{1,\}/ /g; s/^ //; s/ $//' | grep -v '^$'; }
text() {
  if [ $# = 3 ]; then pdftotext -layout -f "$2" -l "$3" "$1" - | squeeze
  else pdftotext -layout "$1" - | squeeze; fi
}
# big5 FILE UTF8...: the lines (UTF-8) into FILE as Big5 with CR LF.
big5() {
  out=$1
  shift
  printf '%s\r\n' "$@" >"$out.txt"
  "$bin/mkbig5" "$out.txt" "$out" || fail "mkbig5 $out"
}

# --- the natal report of the sample chart -------------------------------
mkdir run && cd run || exit 1
examples_with sample
setsid -w "$bin/termgen" NATAL.MAP </dev/null >NATAL.RPT 2>/dev/null || fail "natal report: exit code $?"
cd "$work" || exit 1
"$bin/rpt2pdf" run/NATAL.RPT >natal.pdf 2>err || fail "natal: exit code $?: $(cat err)"
[ -s err ] && fail "natal: message $(cat err)"
[ "$(head -c 5 natal.pdf)" = "%PDF-" ] || fail "natal: not a PDF"
ffs=$(LC_ALL=C tr -cd '\f' <run/NATAL.RPT | wc -c)
[ "$ffs" = 2 ] || fail "natal: $ffs form feeds in the report"
[ "$(pages natal.pdf)" = "$ffs" ] || fail "natal: $(pages natal.pdf) sheets for $ffs pages"
# Every line's text, in order; the report as the suite's own table reads it.
"$bin/mkbig5" --to-utf8 run/NATAL.RPT natal.utf8 || fail "natal: not Big5"
tr -d '\r\f' <natal.utf8 | squeeze >natal.want
text natal.pdf >natal.got
cmp -s natal.want natal.got || { fail "natal: text differs"; diff natal.want natal.got | head; }
# Each sheet holds its own page: the second starts with the second page's title.
[ "$(text natal.pdf 2 2 | head -1)" = "$(tr -d '\r' <natal.utf8 | awk 'BEGIN{RS="\f"} NR==2' | squeeze | head -1)" ] ||
  fail "natal: second sheet does not start the second page"
# Embedded subsets, and no other fonts.
pdffonts natal.pdf | awk 'NR > 2 { n++; if ($(NF-4) != "yes" || $(NF-3) != "yes") bad = 1 }
                           END { exit !(n > 0 && !bad) }' ||
  { fail "natal: fonts not embedded as subsets"; pdffonts natal.pdf; }

# bbox PDF: the words of the sheets: "page xMin yMin xMax yMax text" lines.
bbox() {
  pdftotext -bbox "$1" - | python3 -c '
import re, sys
page = 0
for line in sys.stdin:
    if "<page " in line: page += 1
    m = re.search(r"xMin=\"([-\d.]+)\" yMin=\"([-\d.]+)\" xMax=\"([-\d.]+)\" yMax=\"([-\d.]+)\">(.*)</word>", line)
    if m: print(page, *m.groups())'
}
# The banner of the footers stands in column 61 as on the screen: its left
# edge 60 cells right of the title's, the cell the title's width / 16.
bbox natal.pdf >natal.words
python3 - natal.words <<'EOF' || fail "natal: the footers' banner is not in column 61"
import sys
words = [l.split(None, 5) for l in open(sys.argv[1], encoding="utf-8")]
title = next(w for w in words if w[5].strip() == "【八字本命報表】")
left, cell = float(title[1]), (float(title[3]) - float(title[1])) / 16
banners = [w for w in words if w[5].strip() == "命理學會02-00000000" and float(w[1]) > left + 30 * cell]
ok = len(banners) == 2 and all(abs(float(w[1]) - (left + 60 * cell)) < 0.35 for w in banners)
sys.exit(0 if ok else 1)
EOF

# --- the grid: glyph boxes and box lines --------------------------------
# Columns counted from 0.  An X at 0 and at 79 give the grid; every word
# must start on its column and be as wide as its cells.
x78=$(printf '%78s' '')
big5 grid.rpt "X${x78}X" "ab國語cd" "          甲   1" "┌──┐ 「x」" "│甲乙│" "│    │" "│乙a │" "└──┘"
"$bin/rpt2pdf" grid.rpt >grid.pdf || fail "grid: exit code $?"
bbox grid.pdf >grid.words
pdfinfo grid.pdf | sed -n 's/^Page size: *\([0-9.]*\) x .*/\1/p' >grid.width
python3 - grid.words "$(cat grid.width)" <<'EOF' || fail "grid: glyphs off the 80-column grid"
import sys
words = [l.split(None, 5) for l in open(sys.argv[1], encoding="utf-8")]
page_width = float(sys.argv[2])
xs = sorted(float(w[1]) for w in words if w[5].strip() == "X")
left, cell = xs[0], (xs[1] - xs[0]) / 79
bad = []
if not (cell > 0 and left > 0 and left + 80 * cell < page_width):
    bad.append("80 columns do not fit the sheet: left %.2f cell %.2f" % (left, cell))
#         text     column cells  tolerance (box glyphs are stretched a little past their cells)
want = [("ab國語cd", 0, 8, 0.35), ("甲", 10, 2, 0.35), ("1", 15, 1, 0.35),
        ("┌──┐", 0, 8, 0.5), ("「x」", 9, 5, 0.35), ("甲乙", 2, 4, 0.35), ("乙a", 2, 3, 0.35), ("└──┘", 0, 8, 0.5)]
for text, col, cells, tol in want:
    found = [w for w in words if w[5].strip() == text]
    if not found:
        bad.append("no word " + text)
        continue
    x0, x1 = float(found[0][1]), float(found[0][3])
    if abs(x0 - (left + col * cell)) > tol or abs((x1 - x0) - cells * cell) > tol:
        bad.append("%s at %.2f..%.2f, wanted column %d, %d cells" % (text, x0, x1, col, cells))
for b in bad: print(b)
sys.exit(1 if bad else 0)
EOF
# On the rendered sheet (144 dpi: 2 pixels a point) the box's left edge is
# one dark line from its top corner through three lines to its bottom
# corner, and its top edge one line over its four cells: no gaps between
# the glyphs.
pdftoppm -gray -r 144 grid.pdf grid || fail "grid: pdftoppm"
python3 - grid-1.pgm grid.words <<'EOF' || fail "grid: box lines do not join"
import sys
data = open(sys.argv[1], "rb").read()
fields, pos = [], 0
while len(fields) < 4:  # P5 width height maxval, then the pixels
    while data[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[pos:end]); pos = end
pos += 1
w, h = int(fields[1]), int(fields[2])
px = lambda x, y: data[pos + y * w + x]
words = [l.split(None, 5) for l in open(sys.argv[2], encoding="utf-8")]
top = next(w for w in words if w[5].strip() == "┌──┐")
bottom = next(w for w in words if w[5].strip() == "└──┘")
x0, x1 = float(top[1]) * 2, float(top[3]) * 2
y0, y1 = float(top[2]) * 2, float(bottom[4]) * 2
def longest(values):
    best = run = 0
    for v in values:
        run = run + 1 if v < 200 else 0  # a hairline is grey
        best = max(best, run)
    return best
# The vertical: the column, near the middle of the first two cells, with
# the longest dark run; it must reach from corner to corner (3 lines of 4).
cell2 = (x1 - x0) / 4
vert = max(longest(px(x, y) for y in range(int(y0), int(y1))) for x in range(int(x0), int(x0 + cell2)))
line = (y1 - y0) / 5
horiz = max(longest(px(x, y) for x in range(int(x0), int(x1))) for y in range(int(y0), int(y0 + line)))
ok = vert >= 3.9 * line and horiz >= 2.9 * cell2  # corner centre to corner centre
if not ok: print("vertical run %d px (line %.1f), horizontal %d px (cell pair %.1f)" % (vert, line, horiz, cell2))
sys.exit(0 if ok else 1)
EOF

# --- sheets ---------------------------------------------------------------
# 60 lines, a form feed, 3 lines: the long page goes on on a second sheet
# (no line lost or doubled), the short one has its own.
i=1 long=""
while [ $i -le 60 ]; do long="$long$(printf 'L%02d' $i) "; i=$((i + 1)); done
# shellcheck disable=SC2086
big5 long.rpt $long
printf '\f\r\nM1\r\nM2\r\nM3\r\n' >>long.rpt
"$bin/rpt2pdf" long.rpt >long.pdf || fail "long: exit code $?"
[ "$(pages long.pdf)" = 3 ] || fail "long: $(pages long.pdf) sheets, wanted 3"
first=$(text long.pdf 1 1 | tail -1)
second=$(text long.pdf 2 2 | head -1)
n=${first#L}
[ "$second" = "$(printf 'L%02d' $((${n#0} + 1)))" ] && [ "$(text long.pdf 2 2 | tail -1)" = L60 ] ||
  fail "long: the first sheet ends with $first, the second starts with $second"
[ "$(text long.pdf 3 3 | tr '\n' ' ')" = "M1 M2 M3 " ] || fail "long: third sheet"
[ "$(text long.pdf | wc -l)" = 63 ] || fail "long: lines lost or added"

#     NAME             INPUT (printf)                 SHEETS
for c in "one-line         a\r\n                           1" \
         "trailing-ff      a\f\r\n                         1" \
         "two-pages        a\f\r\nb\f\r\n                  2" \
         "empty-page       a\f\f\r\nb\r\n                  3" \
         "ff-mid-line      a\fb\r\n                        2" \
         "empty-input      \                              1"; do
  set -- $c
  input=$2
  [ "$input" = '\' ] && input=''
  printf "$input" | "$bin/rpt2pdf" >case.pdf || fail "$1: exit code $?"
  [ "$(pages case.pdf)" = "$3" ] || fail "$1: $(pages case.pdf) sheets, wanted $3"
done

# A line wider than 80 columns goes on on the next line, a character never
# cut: 79 ASCII columns and 甲 (columns 80-81) put 甲 at the start of the next.
x79=$(printf '%79s' '' | tr ' ' 'x')
big5 wide.rpt "${x79}甲乙" "next"
"$bin/rpt2pdf" wide.rpt >wide.pdf || fail "wide: exit code $?"
[ "$(text wide.pdf | tr '\n' ' ')" = "$x79 甲乙 next " ] || fail "wide: $(text wide.pdf | tr '\n' ' ')"

# Several files make one document, each from a new sheet; "-" is standard input.
big5 a.rpt "甲頁 Page"
printf 'b\r\n' | "$bin/rpt2pdf" a.rpt - a.rpt >three.pdf || fail "three files: exit code $?"
[ "$(pages three.pdf)" = 3 ] && [ "$(text three.pdf 2 2)" = b ] && [ "$(text three.pdf 3 3)" = "甲頁 Page" ] || fail "three files: sheets"

# --- paper and face -------------------------------------------------------
size() { pdfinfo "$1" | sed -n 's/^Page size: *//p'; }
"$bin/rpt2pdf" a.rpt >a4.pdf && "$bin/rpt2pdf" --paper letter a.rpt >letter.pdf || fail "paper: exit code"
case $(size a4.pdf) in *"(A4)"*) ;; *) fail "default sheet: $(size a4.pdf)" ;; esac
case $(size letter.pdf) in *"(letter)"*) ;; *) fail "--paper letter: $(size letter.pdf)" ;; esac
printf 'PAPER=Letter\nPDFFONT=DejaVu Serif\n' >"$work/settings"
"$bin/rpt2pdf" a.rpt >set.pdf && "$bin/rpt2pdf" --paper a4 a.rpt >over.pdf || fail "settings: exit code"
case $(size set.pdf) in *"(letter)"*) ;; *) fail "PAPER=Letter: $(size set.pdf)" ;; esac
case $(size over.pdf) in *"(A4)"*) ;; *) fail "--paper over PAPER=: $(size over.pdf)" ;; esac
if fc-list : family | grep -qx 'DejaVu Serif'; then
  pdffonts set.pdf | grep -q DejaVuSerif || fail "PDFFONT=DejaVu Serif: $(pdffonts set.pdf)"
fi
pdffonts a4.pdf | grep -q UMing || echo "note: AR PL UMing is not installed; the default face fell back"
rm -f "$work/settings"

# --- errors, -o, --help, --version ---------------------------------------
"$bin/rpt2pdf" -o out.pdf a.rpt no-such.rpt a.rpt 2>err
[ $? = 1 ] && grep -q '^rpt2pdf: 無法讀取 no-such.rpt: No such file or directory$' err ||
  fail "unreadable file: $(cat err)"
[ "$(pages out.pdf)" = 2 ] || fail "unreadable file: the others not laid out"
[ "$(ls | grep -c '\.tmp-')" = 0 ] || fail "-o left a temporary file"
"$bin/rpt2pdf" -o no-such-dir/out.pdf a.rpt 2>err
[ $? = 1 ] && [ -s err ] && [ ! -e no-such-dir ] || fail "-o into a missing folder"
"$bin/rpt2pdf" --paper legal a.rpt >/dev/null 2>err
[ $? = 1 ] && grep -q 'legal' err || fail "--paper legal: $(cat err)"
"$bin/rpt2pdf" a.rpt >/dev/full 2>err
[ $? = 1 ] && [ -s err ] || fail "output to a full disk"
"$bin/rpt2pdf" --help >out 2>err
[ $? = 0 ] && grep -q '^用法: rpt2pdf' out && [ ! -s err ] || fail "--help"
[ "$("$bin/rpt2pdf" --version)" = "rpt2pdf (chartsuite) $version" ] || fail "--version"

[ "$fails" = 0 ] || exit 1
echo "rpt2pdf: ok"
