// An LD_PRELOAD shim that slows the calls a change of files commits with:
// rename and its relatives, fsync, fdatasync, unlink, link.  Each call
// waits $CHARTSUITE_SLOW_US microseconds (default 2000) before it is made,
// so that a kill at a random moment lands inside a commit far more often
// than on a fast disk.  Used by the kill tests only.
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

void slow() {
  static long us = [] {
    const char* s = getenv("CHARTSUITE_SLOW_US");
    return s ? atol(s) : 2000L;
  }();
  if (us > 0) usleep(static_cast<useconds_t>(us));
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* a, const char* b) {
  static auto real = next<int (*)(const char*, const char*)>("rename");
  slow();
  return real(a, b);
}

int renameat(int fa, const char* a, int fb, const char* b) {
  static auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  slow();
  return real(fa, a, fb, b);
}

int renameat2(int fa, const char* a, int fb, const char* b, unsigned flags) {
  static auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  slow();
  return real(fa, a, fb, b, flags);
}

int fsync(int fd) {
  static auto real = next<int (*)(int)>("fsync");
  slow();
  return real(fd);
}

int fdatasync(int fd) {
  static auto real = next<int (*)(int)>("fdatasync");
  slow();
  return real(fd);
}

int unlink(const char* p) {
  static auto real = next<int (*)(const char*)>("unlink");
  slow();
  return real(p);
}

int unlinkat(int fd, const char* p, int flags) {
  static auto real = next<int (*)(int, const char*, int)>("unlinkat");
  slow();
  return real(fd, p, flags);
}

int link(const char* a, const char* b) {
  static auto real = next<int (*)(const char*, const char*)>("link");
  slow();
  return real(a, b);
}

}  // extern "C"
