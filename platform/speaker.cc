#include "platform/speaker.h"

#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <chrono>
#include <thread>

namespace platform {

RealSpeaker::RealSpeaker(int ttyFd) { setFd(ttyFd); }

void RealSpeaker::setFd(int fd) {
  fd_ = fd;
  console_ = false;
#ifdef __linux__
  int dummy = 0;
  if (fd_ >= 0 && ::ioctl(fd_, KDGETMODE, &dummy) == 0) console_ = true;
#endif
}

void RealSpeaker::tone(int hz, int ms) {
  bool sounded = false;
#ifdef __linux__
  if (console_) {
    // 1193180 Hz is the PIT clock the console's tone request divides; a
    // frequency of 0 or less is silence.
    int divisor = hz > 0 ? int(1193180 / hz) : 0;
    if (::ioctl(fd_, KIOCSOUND, divisor) == 0) {
      sounded = true;
    } else {
      console_ = false;  // not allowed to sound this console: ring its bell
    }
  }
#endif
  if (!sounded && !sounding_ && fd_ >= 0 && hz > 0) {
    ssize_t r = ::write(fd_, "\a", 1);
    (void)r;
  }
  sounding_ = hz > 0;
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void RealSpeaker::silence() {
#ifdef __linux__
  if (console_) ::ioctl(fd_, KIOCSOUND, 0);
#endif
  sounding_ = false;
}

}  // namespace platform
