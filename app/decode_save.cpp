/*
 * Decrypts the save into memory and checks that it parses as JSON before writing anything to the
 * output, so a failed run prints only its error line.
 */
#include "app/decode_save.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "kit/core/io_utils.h"

namespace app {

int DecodeSave(const std::string& file, std::ostream& out, std::ostream& err) {
  std::string json;
  try {
    json = IOUtils::RijndaelDecrypt(IOUtils::ReadData(file));
  } catch (const SaveFileError& e) {
    // A message that already starts with the file name is not prefixed again.
    const std::string what = e.what();
    err << "unpark: " << (what.rfind(file, 0) == 0 ? what : file + ": " + what) << "\n";
    return 1;
  }
  if (!nlohmann::json::accept(json)) {
    err << "unpark: " << file << ": decrypts, but not to JSON: not a save file\n";
    return 1;
  }
  out << json;
  if (json.empty() || json.back() != '\n') out << "\n";
  return 0;
}

}  // namespace app
