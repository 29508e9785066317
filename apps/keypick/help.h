// keypick --help: the text a Linux user gets (UTF-8; "/?" keeps its own
// help box).  No "-h": any argument of two characters or more is the
// prompt, and "/h:" is the column switch.
#pragma once
#include "platform/cli.h"

namespace keypick {

inline constexpr platform::ProgramHelp kHelp{"keypick", R"(用法: keypick [提示] [鍵 ...] [/B] [/h:欄] [/v:列] [/?]
      keypick --help | --version

簡單選項系統。在游標處 (或 /h: /v: 指定處) 寫出提示與可選的鍵 [1][2]...，
等使用者以按鍵、左右方向鍵加 Enter 或滑鼠選擇；所選的鍵在清單中的位置
(從 1 起) 即為結束碼，供 shell 腳本判斷。沒有提示或少於兩個參數時只顯示
"[任按一鍵] " 等任何一鍵。需要終端機。

選項:
  鍵            第二個參數起，以數字或字母開頭的參數加入一個鍵 (字母不分大小寫)
  /B            以滑鼠選擇時發出鈴聲
  /h:欄 /v:列   提示的位置
  /?            在標準錯誤輸出說明框 (結束碼 1)
  --help        顯示本說明後結束
  --version     顯示版本後結束

結束碼:
  1..19  所選的鍵的位置
  0      任按一鍵模式、沒有終端機、Ctrl-C、--help、--version
  1      /? 說明框 (與第一個鍵相同)

詳見 man keypick。
)", false};

}  // namespace keypick
