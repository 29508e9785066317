#!/bin/bash
# Messages without a terminal: the programs' own Chinese texts, each line
# "<program>: " and the text, on standard error in the locale's character
# set: UTF-8 under C.UTF-8, Big5 under a Big5 locale.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
bin="$(cd "$1" && pwd)"
e2e_require setsid
e2e_workdir
cd "$work" || exit 1
fail() { echo "FAIL: $*"; echo "--- standard error:"; cat err; exit 1; }

# expect CODE LINE PROGRAM [ARG...]: without a terminal under C.UTF-8, the
# program ends with CODE and its standard error is LINE (line ends aside).
expect() {
  local code="$1" line="$2" rc
  shift 2
  LC_ALL=C.UTF-8 setsid -w "$@" </dev/null >out 2>err
  rc=$?
  [[ $rc == "$code" ]] || fail "$*: exit code $rc, not $code"
  iconv -f UTF-8 -t UTF-8 err >/dev/null 2>&1 || fail "$*: standard error is not UTF-8"
  [[ "$(tr -d '\r' <err)" == "$line" ]] || fail "$*: not the line: $line"
}

expect 1 "termgen: --> 檔檔:NOSUCH.MAP 查無此檔，檔名或路徑有誤！" "$bin/termgen" NOSUCH.MAP
expect 1 "termgen: --> 檔檔:命盤.MAP 查無此檔，檔名或路徑有誤！" "$bin/termgen" 命盤.MAP
expect 1 "luckgen: --> 檔檔:NOSUCH.MAP 查無此檔，檔名或路徑有誤！" "$bin/luckgen" NOSUCH.MAP 1995
expect 1 "luckgen: --> 參數不足，請檢查參數！" "$bin/luckgen"
: >EMPTY.MAP
expect 1 "luckgen: --> 年份不對，西元 1912..2100之間!" "$bin/luckgen" EMPTY.MAP 1800
printf 'TASK: T.TSK\r\n' >T.MAP
printf 'GONE.SCR r\r\n' >T.TSK
expect 1 "termgen: MAP 檔 T.MAP 沒有指定 TEXT 檔
termgen: MAP 檔 T.MAP 沒有指定 DATA 檔
termgen: 無法開啟腳本檔 GONE.SCR" "$bin/termgen" T.MAP
for p in birthin docview; do
  expect 1 "$p: 沒有終端機，無法讀取按鍵" "$bin/$p"
done
expect 0 "batpanel: 沒有終端機，無法讀取按鍵" "$bin/batpanel" MENU.MNU
expect 0 "keypick: 沒有終端機，無法讀取按鍵" "$bin/keypick" 選一: 1 2
expect 1 "rpt2utf8: 無法讀取 命盤.RPT: No such file or directory" "$bin/rpt2utf8" 命盤.RPT

# Under a Big5 locale the same message in Big5 (when one can be built here).
if localedef -f BIG5 -i zh_TW "$work/zh_TW.BIG5" >/dev/null 2>&1; then
  for p in termgen luckgen rpt2utf8; do
    LOCPATH="$work" LC_ALL=zh_TW.BIG5 setsid -w "$bin/$p" NOSUCH.MAP </dev/null >out 2>err
    [[ $? == 1 ]] || fail "$p under Big5: exit code"
    line="$p: --> 檔檔:NOSUCH.MAP 查無此檔，檔名或路徑有誤！"
    [[ $p == rpt2utf8 ]] && line="$p: 無法讀取 NOSUCH.MAP: No such file or directory"
    [[ "$(iconv -f BIG5 -t UTF-8 err | tr -d '\r')" == "$line" ]] ||
      fail "$p under Big5: not the Big5 message"
  done
else
  echo "no Big5 locale: its case skipped"
fi
echo "messages as expected"
