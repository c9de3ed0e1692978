/*
 * Checks the encrypted save format from the bare cipher up to whole files. A `Sample` passes
 * through `to_json` into indented JSON, which `IOUtils` encrypts, encodes as base64 and writes;
 * `ReadData` takes the same path backwards and ends in `from_json`. The tests that save or read
 * files first call `UseGMSwitch`, since the registered `BuildConfig` decides whether a plain copy
 * is written beside the save. Those tests work in the folder that `KitTest` makes for each of
 * them, while the known-answer test needs only a `SaveCipher`.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/file_store.h"
#include "engine/core/resources.h"
#include "kit/core/build_config.h"
#include "kit/core/io_utils.h"
#include "kit/core/save_cipher.h"
#include "kit_fixture.h"

namespace fs = std::filesystem;

namespace {
// A saved type with a field, a property with a private setter and a read-only property.
class Sample {
 public:
  int level = 0;
  int Coins() const { return coins_; }
  // Computed from `level`, so there is nothing to restore: it is written to the save but never
  // read from it.
  int Doubled() const { return level * 2; }
  void Earn(int n) { coins_ += n; }

 private:
  // Reading has to set `coins_` to an exact value, and the public interface can only add to it.
  friend void from_json(const SaveJson& j, Sample& s);
  int coins_ = 0;
};
// The order of these calls is the order of the members in the file, which a test below compares as
// exact text.
void to_json(SaveJson& j, const Sample& s) {
  j = SaveJson::object();
  WriteMember(j, "level", s.level);
  WriteMember(j, "Coins", s.Coins());
  WriteMember(j, "Doubled", s.Doubled());
}
void from_json(const SaveJson& j, Sample& s) {
  // Comes first so that valid JSON of another shape, such as `[1, 2]`, is refused before a member
  // is looked up.
  RequireJsonObject(j, "Sample");
  ReadMember(j, "level", s.level);
  ReadProperty<int>(j, "Coins", [&](int v) { s.coins_ = v; });
}

// Takes effect through the resource path, so call it before the save it is meant to influence. The
// registry takes ownership of the config.
void UseGMSwitch(bool on) {
  auto config = std::make_unique<BuildConfig>();
  config->IsGMEnabled = on;
  engine::Resources::RegisterAsset("OrvexAndroid/BuildConfig", std::move(config));
}
}  // namespace

class SaveFileTest : public KitTest {
 protected:
  std::string PathOf(const std::string& name) { return (dir / name).string(); }
};

TEST_F(SaveFileTest, EncryptionRoundTripsAndHasTheBlockLength) {
  struct Case {
    std::string text;
    std::size_t cipherBytes;
  };
  // PKCS7 adds 1 to 16 bytes, never none: 15 bytes fill one block, while 16 need a second one just
  // for padding. The last text is 13 characters but 17 bytes in UTF-8, so it takes 32 bytes;
  // counting characters would give 16.
  const Case cases[] = {
      {"", 16}, {"a", 16}, {"0123456789abcde", 16}, {"0123456789abcdef", 32}, {"{\n  \"关卡\": 3\n}", 32}};
  for (const Case& c : cases) {
    const std::string base64 = IOUtils::RijndaelEncrypt(c.text);
    // Base64 writes 4 characters for every 3 bytes begun: 16 bytes give 4 * 6 = 24, 32 bytes give
    // 4 * 11 = 44.
    EXPECT_EQ(base64.size(), 4 * ((c.cipherBytes + 2) / 3)) << c.text;
    EXPECT_EQ(base64.find_first_of("\r\n"), std::string::npos);
    auto bytes = Base64Decode(base64);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), c.cipherBytes) << c.text;
    EXPECT_EQ(IOUtils::RijndaelDecrypt(base64), c.text);
  }
  EXPECT_EQ(IOUtils::RijndaelEncrypt("").size(), 24u);
}

// Answers of `openssl enc -aes-256-ecb` (PKCS7 padding) with the same 32-byte key: the
// files must stay readable by any AES implementation, not only by our own round trip.
// Two equal plaintext blocks give two equal cipher blocks, as ECB (and no chaining) does.
TEST(SaveCipherTest, MatchesAes256EcbWithPkcs7) {
  const SaveCipher cipher("0123456789ABCDEF0123456789ABCDEF");
  ASSERT_TRUE(cipher.Valid());
  // The second text is 31 bytes and takes a single byte of padding; the third is exactly 32 and
  // gets a whole third block.
  const std::pair<const char*, const char*> cases[] = {
      {"", "m/czBUO8hH9GY7IzDUe7xw=="},
      {"{\"level\": 3, \"coins\": 12345678}", "G9DWQRnjuWyJjyyqya7w33FmBEXOf6URVtTItIgnoto="},
      {"abcdefghijklmnopabcdefghijklmnop", "EYuWI7Pkkj8nOJNBySfeHRGLliOz5JI/JziTQckn3h2b9zMFQ7yEf0ZjsjMNR7vH"},
  };
  for (const auto& [text, base64] : cases) {
    EXPECT_EQ(cipher.Encrypt(text), base64) << text;
    EXPECT_EQ(cipher.Decrypt(base64), text) << text;
  }
}

TEST_F(SaveFileTest, AnotherKeyOrAnythingButTheCipherTextFailsToDecrypt) {
  const std::string base64 = IOUtils::RijndaelEncrypt("{\"level\": 3}");
  SaveCipher other("00000000000000000000000000000000");
  ASSERT_TRUE(other.Valid());
  EXPECT_FALSE(other.Decrypt(base64));
  // "QUJD" is well-formed base64, but four characters hold only 3 bytes, less than one cipher
  // block. The last two have their padding in the wrong amount or place.
  for (const char* bad : {"", "not base64!", "QUJD", "QUJDRA=", "=QUJD"})
    EXPECT_THROW(IOUtils::RijndaelDecrypt(bad), SaveFileError) << bad;
  EXPECT_FALSE(SaveCipher("short").Valid());
}

TEST_F(SaveFileTest, TheFileIsBase64OfIndentedJsonInDeclarationOrder) {
  UseGMSwitch(false);
  Sample s;
  s.level = 3;
  s.Earn(5);
  const std::string path = PathOf("Sample.sav");
  ASSERT_TRUE(IOUtils::SaveData(path, s));
  const std::string content = *engine::ReadFile(path);
  EXPECT_EQ(IOUtils::RijndaelDecrypt(content), "{\n  \"level\": 3,\n  \"Coins\": 5,\n  \"Doubled\": 6\n}");
  EXPECT_FALSE(fs::exists(path + ".json"));
  // No temporary file may be left beside the save once it has succeeded.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(SaveFileTest, ThePlainCompanionComesOnlyWithTheGMSwitch) {
  UseGMSwitch(true);
  Sample s;
  s.level = 2;
  const std::string path = PathOf("Sample.sav");
  ASSERT_TRUE(IOUtils::SaveData(path, s));
  ASSERT_TRUE(fs::exists(path + ".json"));
  const std::string json = *engine::ReadFile(path + ".json");
  EXPECT_EQ(json, IOUtils::RijndaelDecrypt(*engine::ReadFile(path)));
  // The log names the file and its size, never the player's data itself.
  EXPECT_EQ(logs.back(), "SaveData: " + path + " (" + std::to_string(json.size()) + " bytes)");
  (void)IOUtils::ReadData<Sample>(path);
  EXPECT_EQ(logs.back(), "ReadData: " + path + " (" + std::to_string(json.size()) + " bytes)");
}

TEST_F(SaveFileTest, PrivateSettersReadBackAndReadOnlyPropertiesDoNot) {
  UseGMSwitch(false);
  const std::string path = PathOf("Sample.sav");
  // A string is written as it stands, without serialising or encrypting it again, which lets a
  // test plant any file content.
  IOUtils::SaveData(path, IOUtils::RijndaelEncrypt("{\"level\": 4, \"Coins\": 9, \"Doubled\": 100}"));
  const Sample s = IOUtils::ReadData<Sample>(path);
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.Coins(), 9);
  // 4 * 2 from the level just read; the 100 in the file is ignored.
  EXPECT_EQ(s.Doubled(), 8);
}

TEST_F(SaveFileTest, ReadingAFaultySaveRaisesNamingTheFile) {
  UseGMSwitch(false);
  const std::string path = PathOf("Bad.sav");
  struct Case {
    const char* what;
    std::string content;  // empty: no file
  };
  // Each case breaks a different step of reading: opening the file, base64, JSON parsing, a
  // member's type, the outer shape. All must surface as `SaveFileError`; another exception type
  // would escape the catch and fail the test.
  const Case cases[] = {{"missing", ""},
                        {"not base64", "%%%%"},
                        {"not JSON", IOUtils::RijndaelEncrypt("level 3")},
                        {"wrong type", IOUtils::RijndaelEncrypt("{\"level\": \"three\"}")},
                        {"not an object", IOUtils::RijndaelEncrypt("[1, 2]")}};
  for (const Case& c : cases) {
    // Keeps the content of the previous case from being read in this one.
    fs::remove(path);
    if (!c.content.empty()) IOUtils::SaveData(path, c.content);
    try {
      (void)IOUtils::ReadData<Sample>(path);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SaveFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << c.what << ": " << e.what();
    }
  }
}

TEST_F(SaveFileTest, CreatePathMakesEveryPieceWhateverTheSeparator) {
  const std::string base = dir.string();
  // With '|' as separator the slashes inside `base` do not split it, so it counts as one piece,
  // and that folder already exists.
  IOUtils::CreatePath(base + "|a|b|c", '|');
  EXPECT_TRUE(IOUtils::IsDirectoryExists(base + "/a/b/c"));
  IOUtils::CreatePath(base + "/x/y");
  EXPECT_TRUE(IOUtils::IsDirectoryExists(base + "/x/y"));
  EXPECT_FALSE(IOUtils::IsFileExists(base + "/x/y"));
}
