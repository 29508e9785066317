// The PC speaker: tones of a frequency, and silence.
#pragma once
#include <string>
#include <vector>

namespace platform {

class Speaker {
 public:
  virtual ~Speaker() = default;
  /// Sounds `hz` for `ms` milliseconds (the call returns after that time);
  /// the tone then goes on until the next tone or silence.
  virtual void tone(int hz, int ms) = 0;
  /// Stops any tone.
  virtual void silence() = 0;
};

/// On a Linux virtual console the console's own tone request; elsewhere the
/// terminal bell, rung once at the start of each beep (a beep is the run of
/// tones between two silences), with the durations kept.
class RealSpeaker : public Speaker {
 public:
  /// `ttyFd`: the terminal to ring or -1 to stay silent.
  explicit RealSpeaker(int ttyFd);
  void tone(int hz, int ms) override;
  void silence() override;
  void setFd(int fd);

 private:
  int fd_;
  bool console_ = false;  // fd is a Linux virtual console
  bool sounding_ = false;
};

}  // namespace platform
