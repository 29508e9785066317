// termgen --help: the text a Linux user gets (UTF-8; the programs' own
// screens stay as they are).
#pragma once
#include "platform/cli.h"

namespace termgen {

inline constexpr platform::ProgramHelp kHelp{"termgen", R"(用法: termgen MAP檔
      termgen --help | -h | --version

八字/斗數術語解譯器。讀 MAP 檔所指的資料檔 (DATA)、文字檔 (TEXT) 與派工檔
(TASK)，依派工檔的順序執行每個腳本檔，報表寫到標準輸出 (Big5，CR LF 換行)，
通常轉向到報表檔：termgen NATAL.MAP > NATAL.RPT
不給參數時顯示用法畫面。只看第一個參數。

選項:
  --help, -h    顯示本說明後結束
  --version     顯示版本後結束

檔案 (皆在目前目錄，Big5 文字檔):
  MAP 檔        DATA:、TEXT:、TASK: 各一行，指定三個檔名；MONITOR ON 開啟監看模式
  DATA 檔       整數，每行一個，依序填入 bza[0..4999]
  TEXT 檔       以空白分隔的字串，至多 250 個 (常用 birthin 寫的 _CNCALT2.DAT)
  TASK 檔       每行一個腳本檔名與一個註解
  腳本檔        八字/斗數編譯語言的敘述行；操作 U、u 會寫回 DATA、TEXT 檔

結束碼:
  0   全部執行完畢 (--help、--version 亦同)
  1   沒有參數 (用法畫面)、MAP 檔無法開啟、報表無法寫到標準輸出；
      或 MAP、TASK 檔所指的檔案無法讀取、U/u 存檔失敗 (其餘照常執行完)

詳見 man termgen 與手冊《八字/斗數編譯語言》。
)", true};

}  // namespace termgen
