// The printer stream: bytes go to the system's print spool unchanged.
#pragma once
#include <string>
#include <string_view>

namespace platform {

class Printer {
 public:
  virtual ~Printer() = default;
  /// True when a printer can take a job.
  virtual bool available() = 0;
  /// Sends one job of raw bytes (no line-end translation).  False on failure.
  virtual bool print(std::string_view bytes) = 0;

  /// A job sent in pieces, so that a long document is never held whole:
  /// begin(), add() for each piece, end().  begin() is false when no
  /// printer takes the job (then neither add() nor end() is called); end()
  /// is false when the job or one of its pieces failed.  A printer that only
  /// takes whole jobs gets them collected and sent to print() by end().
  virtual bool begin();
  virtual bool add(std::string_view bytes);
  virtual bool end();
  /// Ends the job begun without finishing it (the user stopped it): a
  /// printer that prints as it goes keeps what it took, as end() does; one
  /// that makes a whole document first withdraws the job.
  virtual bool cancel();

 private:
  std::string pending_;  // the pieces of the job begun, for print()
};

/// `lp`, else `lpr`, found on PATH and run without a shell, the job on its
/// standard input.  $LPDEST, else $PRINTER, names the destination (handed
/// on as `-d` to lp, `-P` to lpr); without them the spool's default.
class SpoolPrinter : public Printer {
 public:
  ~SpoolPrinter() override;
  bool available() override;
  bool print(std::string_view bytes) override;
  bool begin() override;  // starts the spool program, the pipe kept open
  bool add(std::string_view bytes) override;
  bool end() override;    // closes the pipe and waits for the spool program

 private:
  std::string program();  // full path of lp or lpr; empty when neither
  int pipe_ = -1;         // the job's pipe to the spool program, -1 when none
  int pid_ = -1;
  bool ok_ = false;       // every piece of the job went out
  void (*oldPipe_)(int) = nullptr;  // SIGPIPE handling before the job
};

}  // namespace platform
