// The unpark executable: the desktop game, or a headless runner driven by a fixed clock.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/decode_save.h"
#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "unpark: " << parsed.error << "\n\n" << app::Usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::Usage();
    return 0;
  }
  if (!parsed.options.decodeSave.empty()) return app::DecodeSave(parsed.options.decodeSave, std::cout, std::cerr);
  return app::Run(parsed.options);
}
