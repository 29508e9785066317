// docview --help: the text a Linux user gets (UTF-8; "?" keeps its own
// help screen).
#pragma once
#include "platform/cli.h"

namespace docview {

inline constexpr platform::ProgramHelp kHelp{"docview", R"(用法: docview [索引檔]
      docview ?
      docview --help | -h | --version

文件閱讀器。列出目前目錄索引檔中的文件與子目錄，可開啟文件分頁閱讀、跳行、
搜尋與列印 (經由 lp 或 lpr)，或進入子目錄。未給索引檔時依序找 NDX.REF、
FILES.BBS、DESCRIPT.ION；都沒有時把本目錄的 *.DOC、*.TXT、*.ME 與 README*
列成 DOC.DIR。需要終端機。

選項:
  ?             顯示說明畫面 (任按一鍵後結束，結束碼 1)
  --help, -h    顯示本說明後結束
  --version     顯示版本後結束

檔案:
  NDX.REF       欄位格式的索引：檔名、副檔名、說明；<DIR> 表示子目錄
  FILES.BBS, DESCRIPT.ION   名稱格式的索引：檔名.副檔名 與說明
  DOC.DIR       沒有索引檔時由 docview 寫出

結束碼:
  0   按 Q 或 Esc 結束 (--help、--version 亦同)
  1   索引檔不存在、說明畫面、文件無法讀取、閒置逾時、沒有終端機、Ctrl-C

詳見 man docview。
)", true};

}  // namespace docview
