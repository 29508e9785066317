#include "platform/report_pdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <vector>

#include "platform/big5.h"

namespace platform {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kCell = 6.0;         // points: the em of the face is 12 points
constexpr double kLineHeight = 14.0;  // points: a little leading over the em
constexpr double kMarginY = 17.0 * kPointsPerMm;
constexpr double kJoin = 0.15;  // points a box-drawing glyph reaches past its cell, so lines meet
constexpr int kTabStop = 8;

// A box-drawing character: stretched over its cells so that lines join.
bool isBox(uint32_t cp) { return cp >= 0x2500 && cp <= 0x257F; }

// A character that leaves its cells blank: no glyph is drawn for it.
bool isBlank(uint32_t cp) { return cp == ' ' || cp == 0x3000; }

// One character of a line: its code point and the columns it takes.
struct Cell {
  uint32_t cp;
  int col;    // first column, from 0
  int width;  // 1 or 2
};

}  // namespace

std::optional<Paper> parsePaper(std::string_view name) {
  auto is = [&](std::string_view want) {
    if (name.size() != want.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
      if ((name[i] | 0x20) != want[i]) return false;
    return true;
  };
  if (is("a4")) return Paper::A4;
  if (is("letter")) return Paper::Letter;
  return std::nullopt;
}

PdfGrid pdfGrid(Paper paper) {
  PdfGrid g{};
  g.pageWidth = paper == Paper::A4 ? 210 * kPointsPerMm : 612;
  g.pageHeight = paper == Paper::A4 ? 297 * kPointsPerMm : 792;
  g.cell = kCell;
  g.lineHeight = kLineHeight;
  g.left = (g.pageWidth - PdfGrid::kColumns * kCell) / 2;
  g.top = kMarginY;
  g.linesPerSheet = int((g.pageHeight - 2 * kMarginY) / kLineHeight);  // A4 53, letter 49
  return g;
}

struct PdfReport::Impl {
  Sink sink;
  bool sinkFailed = false;  // the sink refused bytes: cairo does not always say so
  PdfGrid grid;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  bool failed = false;
  bool finished = false;

  // How a box-drawing glyph is stretched over its cells: glyph space (the
  // face at its em) to the page, x' = cellX + sx (x - boxLeft), y' = lineTop
  // + sy (y - boxTop), y from the baseline.  Text shares the baseline.
  double sx = 1, sy = 1, boxLeft = 0, boxTop = 0;
  double baseline = 0;  // from the top of a line

  std::string line;          // Big5 bytes of the line under way
  bool formFeedLast = false;  // the last byte that counts was a form feed
  int row = 0;               // line of the current report page, from 0
  int sheetRow = 0;          // the report page's line at the top of the current sheet

  std::vector<Cell> cells;  // scratch of drawLine
  std::string text;         // scratch of drawRun
  std::vector<int> widths;  // scratch: columns of the character at each byte of `text`

  Impl(const PdfOptions& options, Sink s) : sink(std::move(s)), grid(pdfGrid(options.paper)) {
    surface = cairo_pdf_surface_create_for_stream(write, this, grid.pageWidth,
                                                  grid.pageHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) { failed = true; return; }
    if (!options.title.empty())
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "chartsuite");
    cr = cairo_create(surface);
    layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    // Outlines as the face has them: no hinting, no rounding of positions.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, fo);
    cairo_font_options_destroy(fo);
    pango_context_set_round_glyph_positions(context, FALSE);
    PangoFontDescription* desc = pango_font_description_from_string(
        options.font.empty() ? kPdfDefaultFont : options.font.c_str());
    pango_font_description_set_absolute_size(desc, 2 * grid.cell * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_context_changed(layout);
    measureBoxes();
  }

  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto* m = static_cast<Impl*>(closure);
    if (!m->sinkFailed && m->sink(std::string_view(reinterpret_cast<const char*>(data), length)))
      return CAIRO_STATUS_SUCCESS;
    m->sinkFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }

  ~Impl() {
    // A document given up: what cairo still writes at its end goes nowhere.
    if (!finished) sink = [](std::string_view) { return true; };
    if (layout) g_object_unref(layout);
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }

  // The ink of "─" gives the horizontal stretch, the ink of "│" the
  // vertical one, so any face's box glyphs fill their cells.
  void measureBoxes() {
    PangoRectangle ink, logical;
    pango_layout_set_text(layout, "\u2500", -1);
    pango_layout_get_extents(layout, &ink, &logical);
    const double left = double(ink.x) / PANGO_SCALE, width = double(ink.width) / PANGO_SCALE;
    pango_layout_set_text(layout, "\u2502", -1);
    pango_layout_get_extents(layout, &ink, &logical);
    const double base = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    const double top = double(ink.y) / PANGO_SCALE - base, height = double(ink.height) / PANGO_SCALE;
    const double em = 2 * grid.cell;
    if (width > em / 4 && height > em / 4) {
      sx = (em + 2 * kJoin) / width;
      boxLeft = left;
      sy = (grid.lineHeight + 2 * kJoin) / height;
      boxTop = top;
    } else {  // no such glyphs to measure: the face's own size, ascent at the line's top
      boxTop = -base;
    }
    baseline = -kJoin - sy * boxTop;
  }

  void fail() { failed = true; }

  bool check() {
    if (!failed && (sinkFailed || cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
                    cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS))
      failed = true;
    return !failed;
  }

  void newSheet() {
    cairo_show_page(cr);
  }

  // Takes report bytes; a Big5 pair never holds CR, LF or FF, so the bytes
  // can be cut at them as they come.
  void take(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\r') continue;
      if (c == '\n') {
        if (formFeedLast) {  // the line end of the form feed's line
          formFeedLast = false;
          continue;
        }
        endLine();
        continue;
      }
      formFeedLast = false;
      if (c == '\f') {
        if (!line.empty()) endLine();
        newSheet();
        row = sheetRow = 0;
        formFeedLast = true;
        continue;
      }
      line += c;
    }
  }

  void endLine() {
    drawLine(line);
    line.clear();
    ++row;
  }

  // The line's characters on the grid; a line longer than the grid goes on
  // on the next line (a character is never cut).
  void drawLine(std::string_view big5) {
    cells.clear();
    int col = 0;
    for (size_t i = 0; i < big5.size();) {
      const unsigned char c = big5[i];
      uint32_t cp;
      int width = 1;
      if (c < 0x80) {
        cp = c;
        ++i;
        if (c == '\t') {
          col += kTabStop - col % kTabStop;
          continue;
        }
        if (c < 0x20 || c == 0x7F) cp = ' ';
      } else if (big5::isLead(c) && i + 1 < big5.size() && big5::isTrail(big5[i + 1])) {
        cp = big5::toUnicode(c, big5[i + 1]);
        if (cp == 0) cp = 0xFFFD;
        width = 2;
        i += 2;
      } else {
        cp = 0xFFFD;
        ++i;
      }
      if (col + width > PdfGrid::kColumns) {
        drawCells();
        cells.clear();
        ++row;
        col = 0;
      }
      cells.push_back({cp, col, width});
      col += width;
    }
    drawCells();
  }

  // Draws `cells` on line `row` in runs: the text between blanks, and the
  // box-drawing characters apart, as they are stretched.
  void drawCells() {
    for (size_t i = 0; i < cells.size();) {
      if (isBlank(cells[i].cp)) { ++i; continue; }
      const bool box = isBox(cells[i].cp);
      size_t j = i;
      while (j < cells.size() && !isBlank(cells[j].cp) && isBox(cells[j].cp) == box) ++j;
      drawRun(i, j, box);
      i = j;
    }
  }

  void drawRun(size_t from, size_t to, bool box) {
    while (row - sheetRow >= grid.linesPerSheet) {  // the page goes on on the next sheet
      newSheet();
      sheetRow += grid.linesPerSheet;
    }
    text.clear();
    widths.clear();
    for (size_t k = from; k < to; ++k) {
      const size_t at = text.size();
      big5::appendUtf8(text, cells[k].cp);
      widths.resize(text.size(), 0);
      widths[at] = cells[k].width;
    }
    pango_layout_set_text(layout, text.data(), int(text.size()));
    PangoLayoutLine* pl = pango_layout_get_line_readonly(layout, 0);
    if (!pl) return;
    // Every glyph gets the advance of its columns; a text glyph narrower or
    // wider than its cells is centred in them.
    const double unit = (box ? grid.cell / sx : grid.cell) * PANGO_SCALE;
    for (GSList* r = pl->runs; r; r = r->next) {
      auto* run = static_cast<PangoGlyphItem*>(r->data);
      PangoGlyphString* gs = run->glyphs;
      for (int g = 0; g < gs->num_glyphs; ++g) {
        const bool first = g == 0 || gs->log_clusters[g] != gs->log_clusters[g - 1];
        const size_t byte = size_t(run->item->offset + gs->log_clusters[g]);
        const int want = first && byte < widths.size() ? int(std::lround(widths[byte] * unit)) : 0;
        PangoGlyphGeometry& geo = gs->glyphs[g].geometry;
        if (!box) geo.x_offset += (want - geo.width) / 2;
        geo.width = want;
      }
    }
    const double x = grid.left + cells[from].col * grid.cell;
    const double lineTop = grid.top + (row - sheetRow) * grid.lineHeight;
    cairo_save(cr);
    if (box) {
      cairo_translate(cr, x - kJoin - sx * boxLeft, lineTop - kJoin - sy * boxTop);
      cairo_scale(cr, sx, sy);
      cairo_move_to(cr, 0, 0);
    } else {
      cairo_move_to(cr, x, lineTop + baseline);
    }
    pango_cairo_show_layout_line(cr, pl);
    cairo_restore(cr);
  }
};

PdfReport::PdfReport(const PdfOptions& options, Sink sink)
    : impl_(std::make_unique<Impl>(options, std::move(sink))) {}

PdfReport::~PdfReport() = default;

bool PdfReport::add(std::string_view big5) {
  Impl& m = *impl_;
  if (m.failed || m.finished) return false;
  m.take(big5);
  return m.check();
}

bool PdfReport::endPage() {
  Impl& m = *impl_;
  if (!m.line.empty() || m.row > 0) return add("\f");
  return !m.failed && !m.finished;
}

bool PdfReport::finish() {
  Impl& m = *impl_;
  if (m.finished) return false;
  m.finished = true;
  if (m.failed) return false;
  if (!m.line.empty()) m.endLine();
  // A sheet left without a drawing is not shown, unless it is the only one.
  cairo_surface_finish(m.surface);
  return m.check() && !m.failed;
}

}  // namespace platform
