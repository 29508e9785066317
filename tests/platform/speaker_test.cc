#include "platform/speaker.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

// Everything the speaker wrote to its terminal so far.
std::string drain(int fd) {
  std::string got;
  char buf[64];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, size_t(n));
  }
  return got;
}

TEST(RealSpeaker, AwayFromTheConsoleEachBeepRingsTheBellOnce) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  ::fcntl(p[0], F_SETFL, O_NONBLOCK);
  platform::RealSpeaker sp(p[1]);
  // The two-tone beep: two tones, then silence; one bell.
  sp.tone(440, 1);
  sp.tone(349, 1);
  sp.silence();
  EXPECT_EQ(drain(p[0]), "\a");
  // Each beep rings again; a tone of 0 Hz is silence and rings nothing.
  sp.tone(440, 0);
  sp.silence();
  sp.tone(0, 0);
  sp.tone(880, 0);
  sp.tone(0, 0);
  sp.tone(660, 0);
  EXPECT_EQ(drain(p[0]), "\a\a\a");
  ::close(p[0]);
  ::close(p[1]);
}

}  // namespace
