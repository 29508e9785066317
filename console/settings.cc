#include "console/settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "console/text_fit.h"
#include "platform/big5.h"
#include "platform/report.h"

namespace console {
namespace {

// True when `s` is UTF-8 throughout.
bool isUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) { ++i; continue; }
    uint32_t cp;
    const int n = big5::decodeUtf8(s, i, cp);
    if (n == 0) return false;
    i += size_t(n);
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// `value` (UTF-8, or Big5 when it is not UTF-8) as Big5 within `bytes`;
// control bytes become blanks, so a setting never steers a terminal.
std::string toSetting(std::string_view value, int bytes) {
  const std::string b5 =
      platform::blankControls(isUtf8(value) ? big5::fromUtf8(value) : std::string(value));
  std::string fitted(fitBig5(b5, bytes));
  // A lead byte without its trail (a value in neither encoding) would take
  // the byte shown after the value, a bracket or a frame, as its trail.
  size_t i = 0;
  while (i < fitted.size()) i += big5::isLead(fitted[i]) ? 2 : 1;
  if (i > fitted.size()) fitted.pop_back();
  return fitted;
}

}  // namespace

SocietySettings defaultSettings() {
  // The placeholders: a society replaces them in its settings file.
  return {std::string(big5::lit<"命理學會02-00000000">),
          std::string(big5::lit<"命理站BBS:0000-0000">), std::string(big5::lit<"命理">), {}, {}, {}};
}

namespace {

// One line of a settings file (without its LF) into `s`.
void applySettingsLine(std::string_view line, SocietySettings& s) {
  line = trim(line);
  if (line.empty() || line.front() == '#') return;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  const std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
  if (value.empty()) return;
  if (key == "BANNER") s.banner = toSetting(value, kBannerBytes);
  else if (key == "BBS") s.bbsLine = toSetting(value, kBbsLineCells);
  else if (key == "SHORTNAME") s.shortName = toSetting(value, kShortNameBytes);
  else if (key == "AMBIGUOUS")
    s.ambiguous = value == "narrow" ? AmbiguousWidth::Narrow
                  : value == "wide" ? AmbiguousWidth::Wide
                                    : AmbiguousWidth::Auto;
  else if (key == "PAPER") s.paper = std::string(value);
  else if (key == "PDFFONT") s.pdfFont = std::string(value);
  else if (key == "PRINT") s.print = std::string(value);
}

}  // namespace

SocietySettings parseSettings(std::string_view text) {
  SocietySettings s = defaultSettings();
  // The byte order mark a Windows editor writes before UTF-8 text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    applySettingsLine(text.substr(0, end), s);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return s;
}

std::string settingsPath() {
  const char* home = std::getenv("CHARTSUITE_HOME");
  if (home && *home) return std::string(home) + "/settings";
  const char* user = std::getenv("HOME");
  if (user && *user) return std::string(user) + "/.chartsuite/settings";
  return {};
}

const SocietySettings& societySettings() {
  static const SocietySettings settings = [] {
    const std::string path = settingsPath();
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) return defaultSettings();
    // Line by line, at most kMaxLine bytes of each kept (no setting is
    // longer), so a settings file of any size takes little memory.
    constexpr size_t kMaxLine = 4096;
    SocietySettings s = defaultSettings();
    std::string line;
    bool first = true;
    auto endLine = [&] {
      // The byte order mark a Windows editor writes before UTF-8 text.
      std::string_view l = line;
      if (first && l.starts_with("\xEF\xBB\xBF")) l.remove_prefix(3);
      first = false;
      applySettingsLine(l, s);
      line.clear();
    };
    char buf[64 * 1024];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
      std::string_view chunk(buf, size_t(in.gcount()));
      for (size_t nl; (nl = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(nl + 1)) {
        line.append(chunk.substr(0, std::min(nl, kMaxLine - std::min(kMaxLine, line.size()))));
        endLine();
      }
      line.append(chunk.substr(0, kMaxLine - std::min(kMaxLine, line.size())));
    }
    endLine();
    return s;
  }();
  return settings;
}

std::string_view societyBanner() { return societySettings().banner; }

std::string_view societyBbsLine() { return societySettings().bbsLine; }

std::string_view societyShortName() { return societySettings().shortName; }

}  // namespace console
