#include "platform/printer_pdf.h"

#include <utility>

namespace platform {

PdfPrinter::PdfPrinter(Printer& spool, PdfOptions options)
    : spool_(spool), options_(std::move(options)) {}

PdfPrinter::~PdfPrinter() = default;

bool PdfPrinter::available() { return spool_.available(); }

bool PdfPrinter::print(std::string_view bytes) {
  if (!begin()) return false;
  add(bytes);
  return end();
}

bool PdfPrinter::begin() {
  cancel();
  if (!spool_.available()) return false;
  report_ = std::make_unique<PdfReport>(options_, [this](std::string_view bytes) {
    pdf_.append(bytes);
    return true;
  });
  return true;
}

bool PdfPrinter::add(std::string_view bytes) { return report_ && report_->add(bytes); }

bool PdfPrinter::end() {
  if (!report_) return false;
  const bool made = report_->finish();
  report_.reset();
  const bool sent = made && spool_.print(pdf_);
  std::string().swap(pdf_);
  return sent;
}

bool PdfPrinter::cancel() {
  const bool had = report_ != nullptr;
  report_.reset();
  std::string().swap(pdf_);
  return had;
}

}  // namespace platform
