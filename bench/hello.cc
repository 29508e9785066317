// The reference of bench/startup: a C++ hello-world.
#include <iostream>

int main() {
  std::cout << "Hello, world!\n";
  return 0;
}
