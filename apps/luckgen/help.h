// luckgen --help: the text a Linux user gets (UTF-8; "/?" keeps its own
// help text).
#pragma once
#include "platform/cli.h"

namespace luckgen {

inline constexpr platform::ProgramHelp kHelp{"luckgen", R"(用法: luckgen MAP檔 [西元年]
      luckgen /?
      luckgen --help | -h | --version

年運、月運報表產生器。讀 MAP 檔，依 SCOP 逐一流年 (立春起) 或流月 (節起)
先排出該期的曆法與命盤值，再執行派工檔中的每個腳本檔；報表寫到標準輸出
(Big5，CR LF 換行)，進度顯示在終端機上。西元年須在 1912..2100 之間；
未給時用 STAR 檔的年份，否則 1994。流年或流月過了 2100 年時，執行停在
2100 年的最後一期 (訊息「年度已超出範圍了..」)。

選項:
  /?            顯示 MAP 檔寫法的說明 (結束碼 0)
  --help, -h    顯示本說明後結束
  --version     顯示版本後結束

檔案 (皆在目前目錄，Big5 文字檔):
  MAP 檔        DATA、TEXT、TASK、STAR、PAGE、SCOP、DAYS、RANG、LOOP、SHOW、MONITOR 各行
  DATA 檔       以空白分隔的整數，依序填入 bza[0..4999]
  TEXT 檔       命盤字串 (通常是 birthin 寫的 _CNCALT2.DAT)，至多 64 個
  TASK 檔       每行一個腳本檔名與註解，至多 30 行
  STAR 檔       起始的年、月、日
  腳本檔        八字/斗數編譯語言的敘述行

結束碼:
  0   執行完畢，或 /?、--help、--version
  1   參數不足、MAP 檔查無此檔、年份不在 1912..2100、報表無法寫到標準輸出；
      執行停在 2100 年的最後一期 (報表只到該期)；
      或 MAP、TASK 檔所指的檔案無法讀取、U/u 存檔失敗 (其餘照常執行完)

詳見 man luckgen。
)", true};

}  // namespace luckgen
