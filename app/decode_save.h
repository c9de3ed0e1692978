#pragma once
// `unpark --decode-save FILE`: prints the decrypted JSON of a save file, for support and
// debugging.
#include <iosfwd>
#include <string>

namespace app {

// 0 after printing the JSON to `out`; 1 after one line to `err` when the file is not a
// readable save.
int DecodeSave(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace app
