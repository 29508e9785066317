#include "apps/birthin/entry_form.h"

#include <array>
#include <cstdio>
#include <string>

#include "calendar/birth.h"
#include "calendar/convert.h"
#include "calendar/tables.h"
#include "console/colors.h"
#include "console/keys.h"
#include "console/settings.h"
#include "console/text_fit.h"
#include "platform/big5.h"
#include "platform/report.h"

namespace birthin {
namespace {

using big5::lit;
using Kind = calendar::CalendarKind;
using console::CursorShape;
using console::EditorState;
using console::Terminal;

constexpr int16_t kWhite = 15;
constexpr int16_t kMagenta = 5;
constexpr int16_t kFormBarWidth = 38;
constexpr int16_t kPlaceTextBytes = 60;  // a birthplace as typed

// The ROC year field: three digits in the four year cells, right-aligned
// as the shown value is.
constexpr int16_t kRocYearDigits = 3;

void putAt(Terminal& term, int col, int row, int16_t fg, int16_t bg, std::string_view text) {
  term.setColor(fg, bg);
  term.gotoXY(col, row);
  term.write(text);
}

std::string repeated(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s.append(piece);
  return s;
}

// Digits of an edited number; -1 when the text is empty or not all digits.
int parseNumber(const std::string& text) {
  if (text.empty() || text.size() > 4) return -1;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');  // [0, 9999]
  }
  return v;
}

// Removes bytes that are not whole characters: a Big5 lead byte without its
// trail (left, for instance, by one Backspace after a Chinese character).
void dropBrokenBytes(std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(name[i]);
    if (big5::isLead(b)) {
      if (i + 1 < name.size() && big5::isTrail(static_cast<unsigned char>(name[i + 1]))) {
        out += name[i];
        out += name[i + 1];
        ++i;
      }
      continue;
    }
    out += name[i];
  }
  name = out;
}

// "104年沒有閏六月，已改為平月": what the form says when a lunar year has
// no leap month of the one the date names, so the date is taken as the
// ordinary month.
std::string noLeapMonthText(int16_t year, int16_t month) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      lit<"正">, lit<"二">, lit<"三">, lit<"四">, lit<"五">, lit<"六">,
      lit<"七">, lit<"八">, lit<"九">, lit<"十">, lit<"十一">, lit<"十二">};
  const std::string_view name = month >= 1 && month <= 12 ? kMonths[size_t(month - 1)] : "?";
  std::string s = big5::format(lit<"%d年沒有閏">.data(), year);
  s += name;
  s += lit<"月，已改為平月">;
  return s;
}

class Form {
 public:
  Form(Terminal& term, EditorState& st, int16_t left, int16_t top, int16_t preset,
       int16_t namesLocked, const calendar::BirthInput* start,
       const BirthDefaults* defaults)
      : term_(term), st_(st), left_(left), top_(top), preset_(preset),
        namesOpen_(namesLocked == 0), start_(start), defaults_(defaults) {}

  FormResult run();

 private:
  void open();
  void openOn(const calendar::BirthInput& start);
  void sayIdle();
  void drawBoxes();
  void showSex();
  void showNames();
  void showKind();
  void showLeapBox();
  void blankLeapBox();
  void showDate();
  void bar(std::string_view text) { console::msgBarShow(st_, term_, text); }
  void bells(int n) { term_.write(std::string(size_t(n), '\a')); }
  void ready() { bar(lit<"請按各項代號輸入資料.">); }

  void chooseKind(calendar::CalendarKind kind);
  bool editName(std::string& name, int16_t col, int16_t cells);
  bool editNumber(std::string_view prompt, std::string_view complaint, int16_t minLen,
                  int16_t maxLen, int16_t col, int lo, int hi, int16_t& value);
  bool editYear();
  bool editMonth();
  bool editDay();
  bool editHour();
  // The minutes and the place (M, P), outside the chain that Z starts.
  void drawPlaceBoxes();
  void showMinute();
  void showPlace();
  void editMinute();
  void editPlace();
  bool choosePlace(const std::vector<calendar::BirthPlace>& places);
  bool clockReadsOnce();
  void afterDateField(bool day);
  int16_t monthLength(bool& leapDropped);
  void dateChain(int first);
  bool accept();
  bool abandon();
  // Takes an edit's result; false when the edit did not end with Enter.
  // The idle limit is kept, and from then on nothing more is drawn: the
  // program ends with the screen as it is.
  bool edited(console::EditResult r) {
    if (r == console::EditResult::Idle) idle_ = true;
    return r == console::EditResult::Done;
  }

  Terminal& term_;
  EditorState& st_;
  int16_t left_, top_, preset_;
  bool namesOpen_;
  bool idle_ = false;  // the idle limit ran out in a field
  const calendar::BirthInput* start_;  // the values to open on; null: today's date
  const BirthDefaults* defaults_;      // the settings' place, basis and rule; null: none
  calendar::BirthInput v_;
};

void Form::drawBoxes() {
  const int x = left_ + 2;
  term_.setColor(kLabelFg, kFormBack);
  if (preset_ == 1) {
    putAt(term_, x, top_ + 3, kLabelFg, kFormBack, lit<"┌──┐        ">);
    putAt(term_, x, top_ + 4, kLabelFg, kFormBack, lit<"│ 男 │        ">);
    putAt(term_, x, top_ + 5, kLabelFg, kFormBack, lit<"└ Q  ┘        ">);
  } else if (preset_ == 2) {
    putAt(term_, x, top_ + 3, kLabelFg, kFormBack, lit<"        ┌──┐">);
    putAt(term_, x, top_ + 4, kLabelFg, kFormBack, lit<"        │ 女 │">);
    putAt(term_, x, top_ + 5, kLabelFg, kFormBack, lit<"        └ W  ┘">);
  } else {
    putAt(term_, x, top_ + 3, kLabelFg, kFormBack, lit<"┌──┐┌──┐">);
    putAt(term_, x, top_ + 4, kLabelFg, kFormBack, lit<"│ 男 ││ 女 │">);
    putAt(term_, x, top_ + 5, kLabelFg, kFormBack, lit<"└ Q  ┘└ W  ┘">);
  }
  if (namesOpen_) {
    putAt(term_, left_ + 18, top_ + 3, kLabelFg, kFormBack, lit<"┌ 姓 ┐┌─名───┐">);
    putAt(term_, left_ + 18, top_ + 4, kLabelFg, kFormBack, lit<"│____││__________│">);
    putAt(term_, left_ + 18, top_ + 5, kLabelFg, kFormBack, lit<"└ E  ┘└─R ───┘">);
  }
  putAt(term_, x, top_ + 6, kLabelFg, kFormBack, lit<"┌──┐┌──┐┌──┐">);
  putAt(term_, x, top_ + 7, kLabelFg, kFormBack, lit<"│國曆││農曆││西元│">);
  putAt(term_, x, top_ + 8, kLabelFg, kFormBack, lit<"└ A  ┘└ S  ┘└ D  ┘">);
  putAt(term_, x, top_ + 9, kLabelFg, kFormBack, lit<"┌─────┐┌──┐┌──┐┌──┐">);
  putAt(term_, x, top_ + 10, kLabelFg, kFormBack, lit<"│民國____年││__月││__日││__時│">);
  putAt(term_, x, top_ + 11, kLabelFg, kFormBack, lit<"└──Z ──┘└ X  ┘└ C  ┘└ V  ┘">);
  putAt(term_, x, top_ + 12, kLabelFg, kFormBack, lit<"┌──┐┌──┐">);
  putAt(term_, x, top_ + 13, kLabelFg, kFormBack, lit<"│好了││放棄│">);
  putAt(term_, x, top_ + 14, kLabelFg, kFormBack, lit<"└ ~  ┘└ /  ┘">);
  drawPlaceBoxes();
}

void Form::showSex() {
  const bool male = v_.sex == calendar::Sex::Male;
  if (preset_ != 2) putAt(term_, left_ + 4, top_ + 4, kWhite, male ? kChosenBg : kFormBack, lit<" 男 ">);
  if (preset_ != 1) putAt(term_, left_ + 12, top_ + 4, kWhite, male ? kFormBack : kChosenBg, lit<" 女 ">);
}

void Form::showNames() {
  if (!namesOpen_) return;
  putAt(term_, left_ + 20, top_ + 4, kNameFg, kFormBack, v_.surname);
  putAt(term_, left_ + 28, top_ + 4, kNameFg, kFormBack, v_.givenName);
}

void Form::showKind() {
  const calendar::CalendarKind k = v_.calendarKind;
  putAt(term_, left_ + 4, top_ + 7, kWhite, k == Kind::Roc ? kChosenBg : kFormBack, lit<"國曆">);
  putAt(term_, left_ + 12, top_ + 7, kWhite, k == Kind::Lunar ? kChosenBg : kFormBack,
        lit<"農曆">);
  putAt(term_, left_ + 20, top_ + 7, kWhite, k == Kind::Western ? kChosenBg : kFormBack,
        lit<"西元">);
  putAt(term_, left_ + 4, top_ + 10, kWhite, kChosenBg,
        k == Kind::Western ? lit<"西元"> : lit<"民國">);
}

void Form::showLeapBox() {
  const int x = left_ + 26;
  putAt(term_, x, top_ + 6, kWhite, kFormBack, lit<"┌《農┬曆》┐">);
  putAt(term_, x, top_ + 7, kWhite, kFormBack, lit<"│平月│閏月│">);
  putAt(term_, x, top_ + 8, kWhite, kFormBack, lit<"└──Ｆ──┘">);
  const bool leap = v_.leapMonth == 1;
  putAt(term_, left_ + 28, top_ + 7, kWhite, leap ? kFormBack : kChosenBg, lit<"平月">);
  putAt(term_, left_ + 34, top_ + 7, kWhite, leap ? kChosenBg : kFormBack, lit<"閏月">);
}

void Form::blankLeapBox() {
  for (int r = 6; r <= 8; ++r) putAt(term_, left_ + 26, top_ + r, kWhite, kFormBack, std::string(14, ' '));
}

void Form::showDate() {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d", v_.year);
  putAt(term_, left_ + 8, top_ + 10, console::kHighlightFg, console::kHighlightBg, buf);
  std::snprintf(buf, sizeof buf, "%2d", v_.month);
  putAt(term_, left_ + 18, top_ + 10, console::kHighlightFg, console::kHighlightBg, buf);
  std::snprintf(buf, sizeof buf, "%2d", v_.day);
  putAt(term_, left_ + 26, top_ + 10, console::kHighlightFg, console::kHighlightBg, buf);
  std::snprintf(buf, sizeof buf, "%2d", v_.hour);
  putAt(term_, left_ + 34, top_ + 10, console::kHighlightFg, console::kHighlightBg, buf);
}

void Form::open() {
  st_.msgBarLeft = int16_t(left_ + 2);
  st_.msgBarRow = int16_t(top_ + 1);
  st_.msgBarWidth = kFormBarWidth;
  term_.setColor(kFrameFg, kFormBack);
  drawBox(term_, lit<"【輸入生辰】">, left_, top_, 16, 42, 3);
  drawBoxes();
  if (preset_ == 2) v_.sex = calendar::Sex::Female;
  v_.surname = "__";
  v_.givenName = "______";
  showSex();
  showNames();
  showKind();
  std::string shortName = "[";
  shortName.append(console::societyShortName());
  shortName += "]";
  putAt(term_, 35, top_ + 14, kWhite, kMagenta, shortName);
  // The system date is taken as it is; the user edits it where needed.
  calendar::RocDate today = calendar::get_roc_today(term_.clock());
  v_.year = today.year;
  v_.month = today.month;
  v_.day = today.day;
  v_.hour = 12;
  ready();
  showDate();
  if (start_) openOn(*start_);
  if (defaults_) {
    v_.basis = defaults_->basis;
    v_.zi = defaults_->zi;
    const PlaceFound f = findBirthPlace(defaults_->placeText);
    if (f.kind == PlaceFound::Found) v_.place = f.places.front();
  }
  showMinute();
  showPlace();
}

// The form on the values of an entry the idle limit closed: they replace
// today's date, and the bar says where they come from.
void Form::openOn(const calendar::BirthInput& start) {
  const calendar::Sex sex = v_.sex;
  v_ = start;
  if (preset_ != 0) v_.sex = sex;
  if (!namesOpen_) {
    v_.surname = "__";
    v_.givenName = "______";
  }
  showSex();
  if (namesOpen_ && v_.surname != "__")
    console::boxTextAt(term_, int16_t(left_ + 20), int16_t(top_ + 4), 4, v_.surname);
  if (namesOpen_ && v_.givenName != "______")
    console::boxTextAt(term_, int16_t(left_ + 28), int16_t(top_ + 4), 10, v_.givenName);
  showKind();
  if (v_.calendarKind == Kind::Lunar) showLeapBox();
  showDate();
  bar(lit<"接著上次未完成之輸入，請按各項代號.">);
}

// The idle limit's word before the program ends for it, left on the bar
// for two seconds.
void Form::sayIdle() {
  const int col = term_.whereX(), row = term_.whereY();
  bar(lit<"閒置過久，輸入未儲存">);
  bells(2);
  term_.gotoXY(col, row);  // the screen as the field left it, but for the bar
  term_.flush();
  term_.clock().sleepMs(2000);
}

void Form::chooseKind(Kind kind) {
  if (kind == Kind::Western) {
    if (v_.year <= calendar::kRocOffset) v_.year = int16_t(v_.year + calendar::kRocOffset);
  } else if (v_.year > calendar::kRocOffset) {
    v_.year = int16_t(v_.year - calendar::kRocOffset);
  }
  v_.calendarKind = kind;
  showKind();
  showDate();
  if (kind == Kind::Lunar) {
    showLeapBox();
    bar(lit<"輸入農曆的日期">);
    return;
  }
  v_.leapMonth = 0;
  blankLeapBox();
  bar(kind == Kind::Roc ? lit<"輸入國曆的日期"> : lit<"輸入西元的日期">);
}

bool Form::editName(std::string& name, int16_t col, int16_t cells) {
  const std::string old = name;
  console::setInputMode(st_, term_, 'C');
  // A name is one word of the chart files: class 'W' refuses blanks and
  // control bytes with the bells.
  const console::EditResult r = console::editField(
      st_, term_, name, {.templ = "W", .minLen = 0, .maxLen = 4, .column = col, .row = int16_t(top_ + 4)});
  if (r == console::EditResult::Idle) {
    idle_ = true;
    return false;
  }
  console::setInputMode(st_, term_, 'N');
  dropBrokenBytes(name);
  if (name.empty()) name = old;  // a name is never empty: the chart files hold it as a word
  console::boxTextAt(term_, col, int16_t(top_ + 4), cells, name);
  term_.setCursorShape(CursorShape::Hidden);
  return r != console::EditResult::Escape;
}

bool Form::editNumber(std::string_view prompt, std::string_view complaint, int16_t minLen,
                      int16_t maxLen, int16_t col, int lo, int hi, int16_t& value) {
  bool ok = false;
  for (;;) {
    bar(prompt);
    std::string text = std::to_string(value);
    if (!edited(console::editField(st_, term_, text,
                                   {.templ = "#", .minLen = minLen, .maxLen = maxLen,
                                    .column = col, .row = int16_t(top_ + 10)})))
      break;
    int n = parseNumber(text);
    if (n >= lo && n <= hi) {
      value = int16_t(n);
      ok = true;
      break;
    }
    bells(4);
    bar(complaint);
    term_.flush();
    term_.clock().sleepMs(1000);
  }
  if (idle_) return false;
  ready();
  return ok;
}

bool Form::editYear() {
  if (v_.calendarKind == Kind::Western)
    return editNumber(lit<"請輸入西元 1913~2100年之間">, lit<"請確定輸入的年份是否正確.">, 4, 4,
                      int16_t(left_ + 8), kFirstWesternYear, kLastWesternYear, v_.year);
  putAt(term_, left_ + 8, top_ + 10, console::kHighlightFg, console::kHighlightBg, "    ");
  return editNumber(lit<"請輸入民國 2~189年之間">, lit<"請確定輸入的年份是否正確.">, 1,
                    kRocYearDigits, int16_t(left_ + 12 - kRocYearDigits), kFirstRocYear,
                    kLastRocYear, v_.year);
}

bool Form::editMonth() {
  return editNumber(lit<"請輸入月份 1~12月之間">, lit<"請確定輸入的月份是否正確.">, 1, 2,
                    int16_t(left_ + 18), 1, 12, v_.month);
}

bool Form::editHour() {
  return editNumber(lit<"請輸入時間(採用 00~23表示).">, lit<"請確定輸入的時辰是否正確.">, 1, 2,
                    int16_t(left_ + 34), 0, 23, v_.hour);
}

bool Form::editDay() {
  bool leapDropped = false;
  const int16_t longest = monthLength(leapDropped);  // worked out once, as the field opens
  if (leapDropped) {
    // Said for a second before the day is asked, the leap box already
    // showing 平月.
    showLeapBox();
    bells(4);
    bar(noLeapMonthText(v_.year, v_.month));
    term_.flush();
    term_.clock().sleepMs(1000);
  }
  const std::string_view prompt =
      v_.calendarKind == Kind::Lunar ? lit<"請輸入[農曆]的日期.."> : lit<"請輸入[國曆]的日期..">;
  std::string text = std::to_string(v_.day);
  bool ok = false;
  for (;;) {
    bar(prompt);
    if (!edited(console::editField(st_, term_, text,
                                   {.templ = "#", .minLen = 1, .maxLen = 2,
                                    .column = int16_t(left_ + 26), .row = int16_t(top_ + 10)})))
      break;
    int n = parseNumber(text);
    if (n >= 1 && n <= longest) {
      v_.day = int16_t(n);
      ok = true;
      break;
    }
    // The month's last day becomes the field's text, so Enter then takes it.
    bar(lit<"輸入的日期不合理,請重來..">);
    bells(4);
    text = std::to_string(longest);
    term_.flush();
    term_.clock().sleepMs(1000);
  }
  if (idle_) return false;
  ready();
  return ok;
}

void Form::afterDateField(bool day) {
  showDate();
  if (day && v_.calendarKind == Kind::Lunar) showLeapBox();
  term_.setCursorShape(CursorShape::Hidden);
}

// Z runs year, month, day and hour; X from the month; C from the day; V the
// hour alone.  Esc in any field ends the chain there.
void Form::dateChain(int first) {
  // Each step: its field, then the date redrawn; false ends the chain.
  auto step = [this](bool (Form::*edit)(), bool day) {
    bool go = (this->*edit)();
    if (idle_) return false;
    afterDateField(day);
    return go;
  };
  if (first <= 0 && !step(&Form::editYear, false)) return;
  if (first <= 1 && !step(&Form::editMonth, false)) return;
  if (first <= 2 && !step(&Form::editDay, true)) return;
  step(&Form::editHour, false);
}

// The month's length as formMonthLength gives it; `leapDropped` tells
// whether it turned a leap flag back to 平月.
int16_t Form::monthLength(bool& leapDropped) {
  const int16_t before = v_.leapMonth;
  const int16_t n = formMonthLength(v_);
  leapDropped = before == 1 && v_.leapMonth == 0;
  return n;
}

// The place box (P) under the day, the minute box (M) under the hour; the
// society's short name keeps its corner.
void Form::drawPlaceBoxes() {
  putAt(term_, left_ + 18, top_ + 12, kLabelFg, kFormBack, lit<"┌─出生地─┐">);
  putAt(term_, left_ + 18, top_ + 13, kLabelFg, kFormBack, lit<"│          │">);
  putAt(term_, left_ + 18, top_ + 14, kLabelFg, kFormBack, lit<"└──P ──┘">);
  putAt(term_, left_ + 32, top_ + 12, kLabelFg, kFormBack, lit<"│__分│">);
  putAt(term_, left_ + 32, top_ + 13, kLabelFg, kFormBack, lit<"└ M  ┘">);
}

void Form::showMinute() {
  char buf[8];
  if (v_.minute == calendar::kNoMinute) {
    std::snprintf(buf, sizeof buf, "__");
  } else {
    std::snprintf(buf, sizeof buf, "%02d", v_.minute);
  }
  putAt(term_, left_ + 34, top_ + 12, console::kHighlightFg, console::kHighlightBg, buf);
}

void Form::showPlace() {
  std::string shown = v_.place ? platform::blankControls(big5::fromUtf8(v_.place->name))
                               : std::string(10, '_');
  shown = std::string(console::fitBig5(shown, 10));
  shown.resize(10, ' ');
  putAt(term_, left_ + 20, top_ + 13, console::kHighlightFg, console::kHighlightBg, shown);
}

void Form::editMinute() {
  for (;;) {
    bar(lit<"請輸入分鐘 00~59 (不填: 只計時辰)">);
    std::string text = v_.minute == calendar::kNoMinute ? std::string() : std::to_string(v_.minute);
    if (!edited(console::editField(st_, term_, text,
                                   {.templ = "#", .minLen = 0, .maxLen = 2,
                                    .column = int16_t(left_ + 34), .row = int16_t(top_ + 12)})))
      break;
    const int n = text.empty() ? calendar::kNoMinute : parseNumber(text);
    if (text.empty() || (n >= 0 && n <= 59)) {
      v_.minute = int16_t(n);
      break;
    }
    bells(4);
    bar(lit<"請確定輸入的分鐘是否正確.">);
    term_.flush();
    term_.clock().sleepMs(1000);
  }
  if (idle_) return;
  showMinute();
  term_.setCursorShape(CursorShape::Hidden);
  ready();
}

void Form::editPlace() {
  std::string text = v_.place ? big5::fromUtf8(v_.place->name) : std::string();
  // The text is typed on the row under the form, where a long name or
  // coordinates with a zone fit.
  const int16_t row = int16_t(top_ + 16);
  auto clearRow = [&] {
    term_.gotoXY(left_, row);
    term_.setColor(kWhite, 0);
    term_.clearEol();
    term_.setColor(kWhite, kFormBack);
  };
  for (;;) {
    bar(lit<"出生地: 地名, 或 經度,緯度[,時區]">);
    const bool done = edited(console::editField(
        st_, term_, text, {.templ = "X", .minLen = 0, .maxLen = kPlaceTextBytes, .column = left_,
                           .row = row}));
    if (idle_) return;
    clearRow();
    if (!done) break;
    text = platform::blankControls(text);
    const std::string utf8 = big5::toUtf8(text);
    const PlaceFound f = findBirthPlace(utf8);
    if (f.kind == PlaceFound::None) {
      v_.place.reset();
      break;
    }
    if (f.kind == PlaceFound::Found) {
      if (f.places.size() == 1 || choosePlace(f.places)) {
        if (f.places.size() == 1) v_.place = f.places.front();
        break;
      }
      if (idle_) return;
      continue;
    }
    bells(4);
    bar(f.kind == PlaceFound::NotFound ? std::string(lit<"查無此地, 請重新輸入.">) : f.problem);
    term_.flush();
    term_.clock().sleepMs(1000);
  }
  if (idle_) return;
  showPlace();
  term_.setCursorShape(CursorShape::Hidden);
  ready();
}

// The places of one name, listed below the form, one chosen by its digit;
// false after Esc.
bool Form::choosePlace(const std::vector<calendar::BirthPlace>& places) {
  // Rows 19..24 under the form: the first six, most important first.
  const size_t shown = places.size() < 6 ? places.size() : 6;
  const int16_t firstRow = int16_t(top_ + 17);
  for (size_t i = 0; i < shown; ++i) {
    const calendar::BirthPlace& p = places[i];
    char where[64];
    std::snprintf(where, sizeof where, " %.2f,%.2f ", p.longitude, p.latitude);
    std::string line = std::to_string(i + 1) + " ";
    line += console::fitBig5(platform::blankControls(big5::fromUtf8(p.name)), 24);
    line += where;
    line += console::fitBig5(p.zone, 30);
    term_.gotoXY(1, int16_t(firstRow + int16_t(i)));
    term_.setColor(kWhite, 0);
    term_.clearEol();
    term_.write(line);
  }
  bar(big5::format(lit<"有 %d 處同名: 按 1-%d 選擇, Esc 重打">.data(), int(places.size()),
                   int(shown)));
  term_.flush();
  int chosen = -1;
  for (;;) {
    const int k = console::readKeyWhole(term_);
    if (k < 0 || k == console::kKeyEsc) break;
    if (k >= '1' && k < '1' + int(shown)) {
      chosen = k - '1';
      break;
    }
  }
  for (size_t i = 0; i < shown; ++i) {
    term_.gotoXY(1, int16_t(firstRow + int16_t(i)));
    term_.setColor(kWhite, 0);
    term_.clearEol();
  }
  term_.setColor(kWhite, kFormBack);
  if (chosen < 0) return false;
  v_.place = places[size_t(chosen)];
  return true;
}

// A birth with minutes or a place is taken when its clock time stands for
// one instant: a time the clocks skipped is refused, one they showed twice
// is asked about.
bool Form::clockReadsOnce() {
  v_.clockPick = 0;
  if (!calendar::byInstant(v_)) return true;
  calendar::RocDate solar;
  calendar::LunarDate lunar;
  if (!calendar::birthDatesOf(v_, solar, lunar)) return true;  // the run says so
  const platform::ZoneClockTime r = calendar::clockReadingOf(v_, solar);
  switch (r.reading) {
    case platform::ClockReading::kOnce:
    case platform::ClockReading::kInvalid:
      return true;
    case platform::ClockReading::kSkipped:
      bar(lit<"當地鐘錶沒有這個時間 (撥快), 請改時間.">);
      bells(4);
      return false;
    case platform::ClockReading::kUnknownZone:
      bar(lit<"系統的時區資料沒有此地的時區.">);
      bells(4);
      return false;
    case platform::ClockReading::kTwice:
      break;
  }
  bells(2);
  bar(big5::format(lit<"此時有兩次: 1 先 UTC%+d, 2 後 UTC%+d?">.data(),
                   r.first.offsetSeconds / 3600, r.second.offsetSeconds / 3600));
  term_.flush();
  const int k = console::readKeyWhole(term_);
  if (k != '1' && k != '2') {
    ready();
    return false;
  }
  v_.clockPick = int16_t(k - '0');
  return true;
}

bool Form::accept() {
  bool leapDropped = false;
  const int16_t longest = monthLength(leapDropped);
  if (leapDropped) {
    // The date is not what was typed: the form says so and stays open; a
    // second ~ takes the ordinary month.
    showLeapBox();
    bar(noLeapMonthText(v_.year, v_.month));
    bells(4);
    return false;
  }
  if (v_.day > longest || v_.day < 1) {
    v_.day = longest;
    showDate();
    if (v_.calendarKind == Kind::Lunar) showLeapBox();
    bar(lit<"日期不合理,請確定指定的日期.">);
    bells(4);
    return false;
  }
  showDate();
  if (v_.calendarKind == Kind::Lunar) showLeapBox();
  if (!clockReadsOnce()) return false;
  putAt(term_, left_ + 4, top_ + 13, kWhite, kChosenBg, lit<"好了">);
  return true;
}

// Asks "確定要放棄嗎?[y/N]"; true when the answer is Y (or no key can come).
bool Form::abandon() {
  console::msgBarClear(st_, term_);
  term_.setColor(console::kHighlightFg, console::kHighlightBg);
  term_.setCursorShape(CursorShape::Normal);
  bells(2);
  term_.gotoXY(st_.msgBarLeft, st_.msgBarRow);
  term_.write(lit<"確定要放棄嗎?[y/N]">);
  term_.flush();
  int k = console::readKeyWhole(term_);  // an extended key is no answer
  if (k > 32 && k < 127) {
    term_.write(std::string(1, char(k)));  // the answer is echoed
  } else {
    console::skipBig5Trail(term_, k);  // the rest of a Chinese character
  }
  term_.flush();
  if (k == 'Y' || k == 'y' || k < 0) {
    if (k >= 0) bells(4);
    console::msgBarClear(st_, term_);
    putAt(term_, left_ + 12, top_ + 13, kWhite, kChosenBg, lit<"放棄">);
    term_.flush();
    return true;
  }
  console::msgBarClear(st_, term_);
  return false;
}

FormResult Form::run() {
  open();
  FormResult out;
  for (bool done = false; !done;) {
    term_.setCursorShape(CursorShape::Hidden);
    term_.flush();
    switch (readFormKey(term_)) {
      case FormKey::Male:
        if (preset_ == 0) {
          v_.sex = calendar::Sex::Male;
          showSex();
          bar(lit<"輸入男命">);
        }
        break;
      case FormKey::Female:
        if (preset_ == 0) {
          v_.sex = calendar::Sex::Female;
          showSex();
          bar(lit<"輸入女命">);
        }
        break;
      case FormKey::Surname:
        if (namesOpen_ && editName(v_.surname, int16_t(left_ + 20), 4))
          editName(v_.givenName, int16_t(left_ + 28), 10);
        break;
      case FormKey::GivenName:
        if (namesOpen_) editName(v_.givenName, int16_t(left_ + 28), 10);
        break;
      case FormKey::Gregorian: chooseKind(Kind::Roc); break;
      case FormKey::Lunar: chooseKind(Kind::Lunar); break;
      case FormKey::Western: chooseKind(Kind::Western); break;
      case FormKey::Leap:
        if (v_.calendarKind == Kind::Lunar) {
          v_.leapMonth = v_.leapMonth == 1 ? 0 : 1;
          bar(v_.leapMonth == 1 ? lit<"輸入的農曆是閏月"> : lit<"輸入的農曆是平月">);
          showLeapBox();
        }
        break;
      case FormKey::Year: dateChain(0); break;
      case FormKey::Month: dateChain(1); break;
      case FormKey::Day: dateChain(2); break;
      case FormKey::Hour: dateChain(3); break;
      case FormKey::Minute: editMinute(); break;
      case FormKey::Place: editPlace(); break;
      case FormKey::Accept:
        if (accept()) {
          out.end = FormEnd::Accepted;
          done = true;
        }
        break;
      case FormKey::Abandon:
        if (abandon()) done = true;
        break;
      case FormKey::Gone:
        // No key can ever come: the form ends as abandoned.
        done = true;
        break;
      case FormKey::None: break;
    }
    if (idle_) {
      sayIdle();
      out.end = FormEnd::IdleLimit;
      break;
    }
    term_.gotoXY(st_.msgBarLeft, st_.msgBarRow);
  }
  term_.flush();
  out.values = v_;
  return out;
}

}  // namespace

void drawBox(Terminal& term, std::string_view title, int16_t left, int16_t top,
             int16_t height, int16_t width, int16_t style) {
  if (top + height > 24) height = int16_t(24 - top);
  if (width % 2 != 0) --width;
  const int inner = (width - 4) / 2;  // box characters between the corners
  if (height < 1 || inner < 0) return;
  for (int r = 0; r < height; ++r) {
    std::string line;
    if (r == 0) {
      line = std::string(lit<"┌">) + repeated(lit<"─">, inner) + std::string(lit<"┐">);
    } else if (r == height - 1) {
      line = std::string(lit<"└">) + repeated(lit<"─">, inner) + std::string(lit<"┘">);
    } else if (style == 3 && r == 2) {
      line = std::string(lit<"├">) + repeated(lit<"─">, inner) + std::string(lit<"┤">);
    } else {
      line = std::string(lit<"│">) + std::string(size_t(inner) * 2, ' ') + std::string(lit<"│">);
    }
    term.gotoXY(left, top + r);
    term.write(line);
  }
  int col = (left + width - 1) / 2 - int(title.size()) / 2;
  if (col % 2 == 0) ++col;
  putAt(term, col, top, 15, kChosenBg, title);
  term.setColor(15, kFormBack);
}

FormKey readFormKey(Terminal& term) {
  int k = term.getKey();
  for (;;) {
    if (k < 0) return FormKey::Gone;
    if (k == 0) {
      term.getKey();  // the scan code of an extended key, dropped
      return FormKey::None;
    }
    if (!big5::isLead(static_cast<unsigned char>(k))) break;
    // A Chinese character: its trail byte is no hotkey.  A byte that cannot
    // be a trail is a key of its own.
    if (!term.keyWaiting()) return FormKey::None;
    int t = term.getKey();
    if (t < 0) return FormKey::Gone;
    if (big5::isTrail(static_cast<unsigned char>(t))) return FormKey::None;
    k = t;
  }
  switch (k) {
    case 'q': case 'Q': return FormKey::Male;
    case 'w': case 'W': return FormKey::Female;
    case 'e': case 'E': return FormKey::Surname;
    case 'r': case 'R': return FormKey::GivenName;
    case 'a': case 'A': return FormKey::Gregorian;
    case 's': case 'S': return FormKey::Lunar;
    case 'd': case 'D': return FormKey::Western;
    case 'f': case 'F': return FormKey::Leap;
    case 'z': case 'Z': return FormKey::Year;
    case 'x': case 'X': return FormKey::Month;
    case 'c': case 'C': return FormKey::Day;
    case 'v': case 'V': return FormKey::Hour;
    case 'm': case 'M': return FormKey::Minute;
    case 'p': case 'P': return FormKey::Place;
    case '~': return FormKey::Accept;
    case '/': return FormKey::Abandon;
    default: return FormKey::None;
  }
}

int16_t formMonthLength(calendar::BirthInput& v) {
  if (v.calendarKind != calendar::CalendarKind::Lunar) return calendar::month_days(v.year, v.month);
  char leap = v.leapMonth == 1 ? '1' : '0';
  int16_t n = calendar::nl_month_size(v.year, v.month, leap);
  v.leapMonth = leap == '1' ? 1 : 0;
  return n;
}

FormResult entryForm(Terminal& term, EditorState& st, int16_t left, int16_t top, int16_t preset,
                     int16_t namesLocked, const calendar::BirthInput* start,
                     const BirthDefaults* defaults) {
  Form form(term, st, left, top, preset, namesLocked, start, defaults);
  return form.run();
}

}  // namespace birthin
