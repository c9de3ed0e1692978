// Prints the manual page unpark(6); the build writes it from here, so the page always
// lists the flags the program accepts.
#include <iostream>

#include "app/options.h"

int main() {
  std::cout << app::ManPage();
  return 0;
}
