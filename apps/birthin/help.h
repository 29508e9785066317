// birthin --help: the text a Linux user gets (UTF-8).
#pragma once
#include "platform/cli.h"

namespace birthin {

inline constexpr platform::ProgramHelp kHelp{"birthin", R"(用法: birthin [/N] [/ps1 | /ps2] [/C]
      birthin --chart --sex 男|女|M|F [--name 姓名]
              (--date YYYY-MM-DD | --lunar YYYY-MM-DD [--leap]) --time HH[:MM]
              [--place 出生地] [--basis standard|mean|true] [--zi date|next]
      birthin --place-find 地名
      birthin --help | -h | --version

出生資料輸入。在終端機上填寫性別、(姓名)、曆別 (國曆、農曆、西元) 與出生
年月日時，換算另一種曆法，排出四柱八字與大運起運，在目前目錄寫出命盤檔，
並把命盤寫到標準輸出。需要終端機。命盤之後另有提示 (不寫入命盤檔): 出生那
一小時內交節、當時鐘錶不是 UTC+8 (夏令、戰時時間)、夜子時。

表格另有分鐘 (M) 與出生地 (P) 兩欄: 有分鐘或出生地時, 年柱、月柱與大運依出生
時刻對照節氣, 日柱、時柱依時間基準 (標準時、平太陽時、真太陽時) 之當地時刻;
有出生地時另寫 BIRTHPLC.DAT。設定檔之 PLACE=、BASIS=、ZI= 為其預設。

  --chart       不用表格, 依選項排盤, 寫出命盤檔, 命盤與提示寫到標準輸出;
                值不合時在標準錯誤輸出說明是哪一個選項, 結束碼 1, 不寫檔
  --place-find  列出該名之各地: 名稱、經度、緯度、時區 (Tab 分開)

選項:
  /N            顯示並可輸入姓名欄 (否則姓名為 "__ ______")
  /ps1          性別預設為男，不可更改
  /ps2          性別預設為女，不可更改
  /C            表格從目前目錄的草稿 _CNDRAFT.DAT 開始 (用後刪除)；欄位閒置
                逾時而結束時，已輸入的值存為草稿
  --help, -h    顯示本說明後結束
  --version     顯示版本後結束

檔案 (寫在目前目錄，Big5，CR LF 換行):
  _CNCALT0.DAT  姓名與國曆、農曆生日
  _CNCALT1.DAT  命盤數值，每行一個
  _CNCALT2.DAT  命盤字串，供 termgen、luckgen 的 MAP 檔當作 TEXT 檔
  BIRTHPLC.DAT  有出生地時: 出生地、鐘錶時間、時間基準與子時派別 (UTF-8)
  _CNDRAFT.DAT  (只在 /C 時) 閒置逾時所留之輸入，一行

結束碼:
  0   命盤已寫出 (--help、--version 亦同)
  1   放棄輸入、命盤檔無法寫出、超出曆表年份、閒置逾時、沒有終端機、Ctrl-C

夏令時間的提示依系統的時區資料 (tzdata)；未安裝時不作此提示。
詳見 man birthin。
)", true};

}  // namespace birthin
