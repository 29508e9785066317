// The printer that takes a report as a PDF job: the bytes a program sends
// (Big5 lines, form feeds) are laid out as a PDF document (report_pdf.h),
// which goes to another printer, the spool, as one job once it is whole.
// A job stopped before its end leaves no job at all.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/report_pdf.h"

namespace platform {

class PdfPrinter : public Printer {
 public:
  /// `spool` takes the PDF bytes; it outlives this printer.
  PdfPrinter(Printer& spool, PdfOptions options);
  ~PdfPrinter() override;

  bool available() override;
  bool print(std::string_view bytes) override;
  bool begin() override;   // false when the spool has no printer
  bool add(std::string_view bytes) override;
  bool end() override;     // finishes the document and sends it as one job
  bool cancel() override;  // drops the document: no job

 private:
  Printer& spool_;
  PdfOptions options_;
  std::unique_ptr<PdfReport> report_;  // the document under way, null when none
  std::string pdf_;                    // its bytes so far
};

}  // namespace platform
