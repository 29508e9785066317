#!/bin/bash
# DOCVIEW's print on a real CUPS: a private cupsd (its own configuration,
# spool and socket in a scratch folder; CUPS_SERVER points lp at it) with
# two queues: a PDF printer of Debian's cups-pdf, and a queue whose backend
# (a script of this test) keeps each job's bytes in a file.  A document of two report pages printed with
# P, Y reaches each queue as one job: the job kept as it was sent is a PDF
# of two pages holding the document's text in order (pdftotext), and the
# cups-pdf printer, which redraws it through PostScript, makes a PDF of it
# (its CJK text comes back without its Unicode, so only the ASCII is
# compared there).  The working menu's reader saves a named client's
# natal report as a PDF in the client's folder (the name in its title) and
# prints the chart box.  PRINT=raw sends the bytes as they are.  With the
# scheduler stopped, the bar says the printer cannot be used and DOCVIEW
# goes on.  Skipped, with the reason, where cupsd cannot start.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
e2e_require pdftotext pdfinfo lp lpadmin lpstat
bin="$(cd "$1" && pwd)"
cupsd=/usr/sbin/cupsd
[[ -x $cupsd ]] || { echo "cupsd not installed (Debian: cups): skipped"; exit 77; }
[[ $(id -u) == 0 ]] || { echo "a private cupsd needs root here (its backends run as root): skipped"; exit 77; }

e2e_workdir cupsd.pid
chmod 755 "$work"
c="$work/cups"
mkdir -p "$c"/{conf,spool,cache,state,log,jobs} "$c/tmp" || { echo "FAIL: no scratch for cupsd"; exit 1; }
chmod 755 "$c" "$c"/{conf,cache,state,log}
chmod 1777 "$c/tmp" "$c/jobs"
chmod 710 "$c/spool"
cat >"$c/conf/cupsd.conf" <<EOF
Listen $c/cups.sock
LogLevel debug
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$c/conf/cups-files.conf" <<EOF
ServerRoot $c/conf
RequestRoot $c/spool
CacheDir $c/cache
StateDir $c/state
TempDir $c/tmp
ErrorLog $c/log/error_log
AccessLog $c/log/access_log
PageLog $c/log/page_log
Printcap $c/state/printcap
ServerBin $c/bin
DataDir /usr/share/cups
EOF
chmod 644 "$c"/conf/*
# The system's filters and backends, and one more backend: keep:/PATH
# writes each job's bytes, as sent, to PATH.
mkdir -p "$c/bin/backend" && chmod 755 "$c/bin" "$c/bin/backend"
for d in /usr/lib/cups/*; do
  [[ ${d##*/} == backend ]] || ln -s "$d" "$c/bin/${d##*/}"
done
for b in /usr/lib/cups/backend/*; do ln -s "$b" "$c/bin/backend/${b##*/}"; done
cat >"$c/bin/backend/keep" <<'EOF'
#!/bin/sh
[ $# -eq 0 ] && { echo 'file keep "Unknown" "Keeps each job"'; exit 0; }
out=${DEVICE_URI#keep:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$out.part" && mv "$out.part" "$out"
EOF
chmod 755 "$c/bin/backend/keep"
export CUPS_SERVER="$c/cups.sock"
unset PRINTER LPDEST
start_cupsd() {
  "$cupsd" -f -c "$c/conf/cupsd.conf" -s "$c/conf/cups-files.conf" >"$c/log/stdout" 2>&1 &
  echo $! >"$work/cupsd.pid"
  for _ in $(seq 50); do
    [[ "$(lpstat -r 2>/dev/null)" == "scheduler is running" ]] && return 0
    sleep 0.1
  done
  echo "cupsd did not start ($(head -c 300 "$c/log/stdout" "$c/log/error_log" 2>/dev/null)): skipped"
  exit 77
}
stop_cupsd() {
  kill "$(cat "$work/cupsd.pid")" 2>/dev/null
  wait "$(cat "$work/cupsd.pid")" 2>/dev/null
  : >"$work/cupsd.pid"
}
start_cupsd
lpadmin -p kept -E -v "keep:$c/jobs/kept" -m raw 2>/dev/null ||
  e2e_fail "no queue: $(tail -3 "$c/log/error_log")"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
cups_pdf=0
if [[ -x /usr/lib/cups/backend/cups-pdf && -f $ppd ]]; then
  # Poppler's pdftops, not Ghostscript, turns the job into PostScript, so
  # the text stays text.
  lpadmin -p pdfprinter -E -v cups-pdf:/pdfprinter -P "$ppd" \
    -o pdftops-renderer-default=pdftops 2>/dev/null && cups_pdf=1
fi
((cups_pdf)) || echo "note: no cups-pdf queue (Debian: printer-driver-cups-pdf); the kept queue alone"

# The document: two report pages (a form feed between), Big5 as the suite writes it.
mkdir "$work/doc" && cd "$work/doc" || exit 1
printf '%s\r\n' "【八字本命報表】  林美華    命理學會02-00000000" "國曆：民國55年12月20日 8時" \
  "page one ASCII 12345" | iconv -f UTF-8 -t BIG5 >DOC.TXT
printf '\f\r\n' >>DOC.TXT
printf '%s\r\n' "【八字本命報表】（續）" "page two ASCII 67890" | iconv -f UTF-8 -t BIG5 >>DOC.TXT
printf 'DOC      TXT         Document\r\n' >NDX.REF

# print_doc ENV...: DOCVIEW with ENV, DOC.TXT opened and printed whole (P,
# Y); waits for the end message; leaves it open on the page.
print_doc() {
  e2e_start "$@" "CUPS_SERVER=$CUPS_SERVER" CHARTSUITE_HOME="$work/home" "$bin/docview"
  e2e_wait_for "索引檔:NDX.REF"
  e2e_keys Enter
  e2e_wait_for "檔名:DOC.TXT"
  e2e_keys P
  e2e_wait_for "Y)印出全檔"
  e2e_keys y
}
# job_done QUEUE: waits until QUEUE has no job pending; prints the queue's completed jobs.
job_done() {
  for _ in $(seq 100); do
    [[ -z "$(lpstat -o "$1" 2>/dev/null)" ]] && break
    sleep 0.2
  done
  lpstat -W completed -o "$1" 2>/dev/null
}
# text PDF: its text as laid out, blanks squeezed, empty lines dropped.
text() { pdftotext -layout "$1" - | sed 's/[[:space:]]\{1,\}/ /g; s/^ //; s/ $//' | grep -v '^$'; }
mkdir -p "$work/home"

# --- the kept queue: the job is the PDF DOCVIEW made --------------------------
print_doc PRINTER=kept
e2e_wait_for "列印結束.."
e2e_check '"$(job_done kept | wc -l)" == 1' "not one job on the kept queue: $(lpstat -W all -o kept)"
job="$c/jobs/kept"
e2e_check '"$(head -c 5 "$job" 2>/dev/null)" == "%PDF-"' "the job is not a PDF: $(head -c 40 "$job" | od -c | head -2)"
e2e_check '"$(pdfinfo "$job" | sed -n "s/^Pages: *//p")" == 2' "not two sheets"
want=$'【八字本命報表】 林美華 命理學會02-00000000\n國曆：民國55年12月20日 8時\npage one ASCII 12345\n【八字本命報表】（續）\npage two ASCII 67890'
got="$(text "$job")"
e2e_check '"$got" == "$want"' "job text: $got"
e2e_keys q q
e2e_check '"$(e2e_wait_exit 10)" == 0' "docview did not end well"

# --- LPDEST names the queue as well, and wins over PRINTER -------------------
rm -f "$job"
print_doc LPDEST=kept PRINTER=no-such-queue
e2e_wait_for "列印結束.."
job_done kept >/dev/null
e2e_check '-s "$job" && "$(head -c 5 "$job")" == "%PDF-"' "LPDEST=kept: no job"
e2e_keys q q

# --- the cups-pdf printer --------------------------------------------------
if ((cups_pdf)); then
  marker="$work/marker"
  : >"$marker"
  sleep 1
  print_doc LPDEST=pdfprinter
  e2e_wait_for "列印結束.."
  e2e_check '"$(job_done pdfprinter | wc -l)" == 1' "not one job on the PDF printer"
  # cups-pdf writes into its folder for the job's user.
  out=""
  for _ in $(seq 50); do
    out="$(find /var/spool/cups-pdf "$HOME/PDF" -name '*.pdf' -newer "$marker" 2>/dev/null | head -1)"
    [[ -n $out ]] && break
    sleep 0.2
  done
  e2e_check '-n "$out"' "cups-pdf made no PDF: $(tail -5 "$c/log/error_log")"
  got="$(text "$out" | grep -o 'page [a-z]* ASCII [0-9]*' | tr '\n' ' ')"
  pages="$(pdfinfo "$out" | sed -n 's/^Pages: *//p')"
  rm -f "$out"
  e2e_check '"$pages" == 2 && "$got" == "page one ASCII 12345 page two ASCII 67890 "' \
    "cups-pdf's PDF: $pages pages, text $got"
  e2e_keys q q
fi

# --- the working menu's reader: save as PDF, print --------------------------
# A client with a name: the sample chart under the heading 【林美華 小姐】.
flow="$bin/../share/chartsuite/examples/workflow.sh"
wf="$work/wfhome"
client="$wf/1966-12-20-08時-林美華"
mkdir -p "$client" && cp "$bin/../share/chartsuite/examples/SAMPLE/_CNCALT2.DAT" "$client/" || exit 1
{ printf '【林美華 小姐】\r\n' | iconv -f UTF-8 -t BIG5
  LC_ALL=C sed 1d "$bin/../share/chartsuite/examples/SAMPLE/CHART.RPT"; } >"$client/CHART.RPT"
printf '%s\n' "${client##*/}" >"$wf/current"
rm -f "$job"
e2e_start PRINTER=kept "CUPS_SERVER=$CUPS_SERVER" CHARTSUITE_HOME="$wf" sh "$flow"
e2e_wait_for "目前命盤：1966-12-20 【林美華 小姐】"
e2e_type 2
e2e_keys Enter
e2e_wait_for "本命報表 NATAL.RPT 已完成，立即閱讀嗎？"
e2e_type n
e2e_wait_for "八字命盤作業選單"
e2e_type 5
e2e_keys Enter
e2e_wait_for "(2)NATAL.RPT"
e2e_type 2
e2e_keys Enter
e2e_wait_for "NATAL.RPT：P)列印  S)存成 NATAL.pdf  N)取消"
e2e_type s
e2e_wait_for "已存成 $client/NATAL.pdf"
e2e_check '"$(text "$client/NATAL.pdf" | head -1)" == "【八字本命報表】 林美華 命理學會02-00000000"' \
  "NATAL.pdf: $(text "$client/NATAL.pdf" | head -1)"
e2e_check '"$(pdfinfo "$client/NATAL.pdf" | sed -n "s/^Pages: *//p")" == 2' "NATAL.pdf: not the report's two pages"
e2e_keys Enter
e2e_wait_for "(1)CHART.RPT"
e2e_type 1
e2e_keys Enter
e2e_wait_for "CHART.RPT：P)列印"
e2e_type p
e2e_wait_for "CHART.RPT 已送往印表機。"
job_done kept >/dev/null
e2e_check '"$(text "$job" | head -2 | tr "\n" " ")" == "【林美華 小姐】 ┌───────────────┐ "' "the chart box's job: $(text "$job" | head -2)"
e2e_keys Enter
e2e_wait_for "(1)CHART.RPT"
e2e_type q
e2e_wait_for "八字命盤作業選單"
e2e_type q
e2e_check '"$(e2e_wait_exit 10)" == 0' "the working menu did not end well"

# --- PRINT=raw: the bytes as they are ----------------------------------------
rm -f "$job"
printf 'PRINT=raw\n' >"$work/home/settings"
print_doc PRINTER=kept
e2e_wait_for "列印結束.."
job_done kept >/dev/null
want="$(LC_ALL=C sed 's/\r$//' DOC.TXT | LC_ALL=C awk '{ printf "%s\n\r", $0 }' | od -An -tx1)"
e2e_check '"$(od -An -tx1 <"$job")" == "$want"' "PRINT=raw: not the document's bytes"
rm -f "$work/home/settings"
e2e_keys q q

# --- no scheduler: the bar says so and DOCVIEW goes on ------------------------
stop_cupsd
print_doc PRINTER=kept
e2e_wait_for "列印失敗,印表機無法使用.."
e2e_keys d
e2e_wait_for "檔名:DOC.TXT"
e2e_keys q q
e2e_check '"$(e2e_wait_exit 10)" == 0' "docview did not go on after the failed job"
echo "print through CUPS: ok"
