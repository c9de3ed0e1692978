/*
 * Runs app::DecodeSave on files in the fixture's folder and checks its return code and both
 * streams. A record saved through IOUtils must come back as JSON on the first stream with code 0.
 * Unusable content, or a path that is no regular file, must give code 1 and an error line opening
 * with the path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/decode_save.h"
#include "engine/platform/file_store.h"
#include "game/progress/record_data.h"
#include "kit/core/io_utils.h"
#include "kit_core/kit_fixture.h"

using DecodeSaveTest = KitTest;

TEST_F(DecodeSaveTest, PrintsTheJsonOfARealSave) {
  RecordData record;
  record.loginDayNum = 3;
  const std::string path = (dir / "SaveData.sav").string();
  ASSERT_TRUE(IOUtils::SaveData(path, record));
  std::ostringstream out, err;
  EXPECT_EQ(app::DecodeSave(path, out, err), 0);
  // The expected text comes from the same serializer, so this pins the round trip and the added
  // newline, not the JSON layout.
  EXPECT_EQ(out.str(), IOUtils::SerializeObject(record) + "\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(DecodeSaveTest, AnythingButASavePrintsOneLineNamingTheFile) {
  struct Case {
    const char* what;
    std::string content;  // written to the file unless `noFile`
    bool noFile = false;
  };
  const Case cases[] = {
      {"missing", "", true},
      {"empty", ""},
      {"not Base64", "%%% not a save %%%"},
      {"plain JSON (the companion file)", "{\n  \"loginDayNum\": 3\n}"},
      {"decrypts to something else", IOUtils::RijndaelEncrypt("level three")},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / "Bad.sav").string();
    // The cases share one path, so the previous file must go or "missing" would depend on its
    // place in the list.
    std::filesystem::remove(path);
    if (!c.noFile) {
      ASSERT_TRUE(engine::WriteFileAtomic(path, c.content));
    }
    std::ostringstream out, err;
    EXPECT_EQ(app::DecodeSave(path, out, err), 1) << c.what;
    EXPECT_EQ(out.str(), "") << c.what;
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << c.what << ": " << line;
    // With position 0, rfind can match only at the start, which makes this a prefix check.
    EXPECT_EQ(line.rfind("unpark: " + path + ": ", 0), 0u) << c.what << ": " << line;
  }
  // Whatever is not a regular file is not read at all: a device would never end.
  for (const std::string& notAFile : {dir.string(), std::string("/dev/zero")}) {
    std::ostringstream out, err;
    EXPECT_EQ(app::DecodeSave(notAFile, out, err), 1);
    EXPECT_EQ(err.str(), "unpark: " + notAFile + ": cannot read the file (is not a regular file)\n");
  }
}
