// batpanel --help: the text a Linux user gets (UTF-8; without arguments
// the program keeps its own help screens).
#pragma once
#include "platform/cli.h"

namespace batpanel {

inline constexpr platform::ProgramHelp kHelp{"batpanel", R"(用法: batpanel 選單檔 [x]
      batpanel
      batpanel --help | -h | --version

選單面板。依選單檔畫出選單，以方向鍵或項目鍵移動、Enter 確定；所選項目在
選單檔中的結束碼即為程式的結束碼，供 shell 腳本判斷。x 為進入時指定的項目
(預設 1)。不給參數時顯示說明畫面與選單檔的寫法。需要終端機。

選項:
  --help, -h    顯示本說明後結束
  --version     顯示版本後結束

檔案:
  選單檔        Big5 文字檔：CAPS=、CLRS=、ESCOFF、TIME=、MENU@H=、MENU@V=、
                MENU{ ... MENU} (選單圖)、KEY 鍵 結束碼 提示、MSGV、COLOR；
                以 // 開頭的是註解

結束碼:
  所選項目的結束碼 (低 8 位元)
  0   按 Q、閒置逾時、沒有終端機、Ctrl-C、不給參數、--help、--version
  1   選單檔查無此檔，或沒有 KEY 行、沒有 MENU@H= 及 MENU@V= 的位置

詳見 man batpanel。
)", true};

}  // namespace batpanel
