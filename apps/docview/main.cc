// DOCVIEW: reads the documents of a directory tree through their indexes.
// The real terminal's own clean-up leaves the alternate screen however the
// program ends (fatal signals end it from inside).
#include "apps/docview/docview.h"
#include "apps/docview/help.h"
#include "console/messages.h"
#include "console/real_terminal.h"
#include "platform/exit.h"
#include "console/settings.h"
#include "platform/printer.h"
#include "platform/printer_pdf.h"

int main(int argc, char** argv) {
  // Before the terminal is touched.
  if (const auto code = platform::answerHelpOrVersion(argc, argv, docview::kHelp))
    platform::exitProgram(*code);
  // A terminal that cannot place its cursor shows no screen: one line says so.
  if (!console::checkFullScreen("docview")) platform::exitProgram(1);
  console::RealTerminal& term = console::realTerminal();
  if (!console::checkTerminal(term, "docview")) return 1;
  term.setAlternateScreen(true);
  term.requireFullWindow();
  term.enableMouse(console::MouseReports::Clicks);  // the wheel moves a line

  // Print goes to lp as a PDF job; the setting PRINT=raw sends the bytes
  // as they are, for a printer that takes Big5 itself.
  const console::SocietySettings& settings = console::societySettings();
  platform::SpoolPrinter spool;
  platform::PdfOptions pdf;
  pdf.font = settings.pdfFont;
  if (const auto paper = platform::parsePaper(settings.paper)) pdf.paper = *paper;
  platform::PdfPrinter pdfPrinter(spool, pdf);
  platform::Printer& printer =
      settings.print == "raw" ? static_cast<platform::Printer&>(spool) : pdfPrinter;
  docview::DocviewState st(term, printer);
  int code = docview::runDocview(st, argc, argv);
  // The terminal hung up: the run ends as one without a terminal does.
  if (!term.interactive()) code = 1;

  term.setAlternateScreen(false);
  term.restore();
  platform::exitProgram(code);
}
