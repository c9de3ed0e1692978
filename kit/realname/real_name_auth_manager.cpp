/*
 * Verifies the player's identity and decides from it when a minor may play. OnGameStart schedules
 * a first check, and Update runs it and then repeats the time check. Unverified players get the
 * register pane, whose button leads to RealNameCertifyRequest; the answer arrives in
 * OnRealNameCertifyRespon, which stores identity, age and adult flag. IsPlayTimeExhausted reads
 * that flag together with the clock and the calendar. Name and ID number are stored sealed, with
 * their plain text cached in RealNameState until Reset.
 */
#include "kit/realname/real_name_auth_manager.h"

#include <openssl/rand.h>

#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/ui/font.h"
#include "kit/app/app_manager.h"
#include "kit/core/game_settings_prefs.h"
#include "kit/core/lumakit_manager.h"
#include "kit/realname/cadpa_canvas.h"
#include "kit/realname/personal_data_cipher.h"
#include "kit/realname/play_time_calendar.h"
#include "kit/realname/real_name_auth_canvas.h"
#include "kit/realname/real_name_certify_info.h"
#include "kit/realname/real_name_config.h"

using engine::Debug;
using engine::Str;
using nlohmann::json;

namespace {
constexpr const char* kAuthedKey = "IsRealNameAuthed";
constexpr const char* kPlayerIdKey = "RealNameAuthPlayerId";
constexpr const char* kRealNameKey = "RealNameAuthRealName";
constexpr const char* kIDCardKey = "RealNameAuthIDCard";
constexpr const char* kAgeKey = "RealNameAuthAge";
constexpr const char* kAdultKey = "RealNameAuthIsAdult";

// Everything here is filled on first use and thrown away by Reset. An optional without a value
// means not read yet, while an empty string means read and nothing usable found.
struct RealNameState {
  std::optional<PlayTimeCalendar> calendar;
  std::string aiKey;
  // What the stored sealed values open to, read once a run (and set with them).
  std::optional<std::string> realName, idCard;
  bool unreadableSaid = false;
};
RealNameState& RealName() {
  static RealNameState s;
  return s;
}

// Loads the calendar on the first question about a date. The reference, and the lists handed out
// by holidays() and workingWeekends(), are valid only until Reset.
const PlayTimeCalendar& Calendar() {
  RealNameState& s = RealName();
  if (!s.calendar) s.calendar = PlayTimeCalendar::Load();
  return *s.calendar;
}

// The stored value of a sealed setting: empty when none is stored or it cannot be opened
// here (said once a run: the data came from another installation or its key is gone).
std::string OpenStored(const char* key, std::optional<std::string>& cache) {
  if (cache) return *cache;
  const std::string sealed = GameSettingsPrefs::GetString(key, "");
  // The setting's key doubles as the label, so it must be the same one SealStored used. An empty
  // setting is normal and skips the cipher, which would report it as unreadable.
  std::optional<std::string> plain = sealed.empty() ? std::string() : PersonalDataCipher::Open(sealed, key);
  if (!plain) {
    RealNameState& s = RealName();
    if (!s.unreadableSaid)
      Debug::LogWarning(Str("RealNameAuthManager: the stored real-name data cannot be read with this installation's key (",
                            PersonalDataCipher::kKeyFileName, "); the player counts as not verified"));
    s.unreadableSaid = true;
    plain = std::string();
  }
  // Failures are cached as empty text too, so later calls do not try the cipher again.
  cache = plain;
  return *cache;
}

// Updates setting and cache together so that they cannot disagree. If sealing fails, both become
// empty and any older value is gone; for the ID number this makes IsRealNameAuthed answer false.
void SealStored(const char* key, const std::string& value, std::optional<std::string>& cache) {
  if (value.empty()) {
    GameSettingsPrefs::SetString(key, "");
    cache = std::string();
    return;
  }
  const auto sealed = PersonalDataCipher::Seal(value, key);
  if (!sealed) {
    Debug::LogError(Str("RealNameAuthManager: ", key, " could not be sealed; it is not stored"));
    GameSettingsPrefs::SetString(key, "");
    cache = std::string();
    return;
  }
  GameSettingsPrefs::SetString(key, *sealed);
  cache = value;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The digits as a number (at most 18 of them, so it fits 64 bits); nullopt otherwise.
std::optional<std::int64_t> DigitsValue(std::string_view s) {
  if (!AllDigits(s) || s.size() > 18) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// The x between codes stops a match across two neighbours: without it 45 and 54 would read "4554"
// and let 55 through. The digit test is needed as well, or a text such as "1x" would be found.
bool IsProvinceCode(std::string_view id) {
  static constexpr std::string_view kProvinces =
      "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
  if (id.size() < 2 || !AllDigits(id.substr(0, 2))) return false;
  return kProvinces.find(id.substr(0, 2)) != std::string_view::npos;
}

std::optional<CivilDate> DateOfDigits(std::string_view yyyymmdd) {
  if (yyyymmdd.size() != 8 || !AllDigits(yyyymmdd)) return std::nullopt;
  // Eight digits fit an int, and DigitsValue cannot fail after the test above. 20240229 splits
  // into 20240229 / 10000 = 2024, 202402 % 100 = 2 and 20240229 % 100 = 29.
  const int v = static_cast<int>(*DigitsValue(yyyymmdd));
  CivilDate d{v / 10000, v / 100 % 100, v % 100};
  if (!IsRealDate(d.year, d.month, d.day)) return std::nullopt;
  return d;
}

std::string ToUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Decides whether a member of the service's answer is hidden from the log. Under a key without one
// of the words only strings are searched, so a numeric "code" stays readable.
bool LooksPersonal(const std::string& key, const json& value) {
  std::string lower = key;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // These match anywhere in the lowered key, so "playerId" and "idNum" are both caught, at the
  // price of hiding some harmless members.
  for (const char* word : {"data", "name", "id", "card", "num"})
    if (lower.find(word) != std::string::npos) return true;
  if (!value.is_string()) return false;
  // Any run of six or more digits might be a number of the player's.
  int run = 0;
  for (char c : value.get_ref<const std::string&>()) {
    // x counts as a digit because an 18-character ID number may end in it. Any other character
    // sets the run back to 0.
    run = (c >= '0' && c <= '9') || c == 'x' || c == 'X' ? run + 1 : 0;
    if (run >= 6) return true;
  }
  return false;
}

// Changes `j` in place, so it must be given a copy. A member that looks personal is replaced
// whole, including any object below it, and arrays are replaced without looking inside.
void MaskMembers(json& j, int depth) {
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (LooksPersonal(it.key(), *it)) *it = "***";
    else if (it->is_object() && depth < 4) MaskMembers(*it, depth + 1);
    else if (it->is_array()) *it = "[...]";
  }
}

// Unlike OpenPane, this neither checks the switch nor makes the canvas: without a canvas the
// answer to a request changes the stored values but shows nothing.
void ShowPane(RealNameAuthPaneId pane) {
  if (RealNameAuthCanvas* canvas = RealNameAuthManager::realNameAuthCanvas.Get()) canvas->SwitchPane(pane);
}

void HideWaiting() {
  if (RealNameAuthCanvas* canvas = RealNameAuthManager::realNameAuthCanvas.Get()) canvas->HideWaitingTip();
}
}  // namespace

UNPARK_STATIC_RESET(RealNameAuthManager, &RealNameAuthManager::Reset);

// Drops the caches, not the stored settings, so a verified player stays verified afterwards. The
// clock goes back to the device's, in case it was replaced.
void RealNameAuthManager::Reset() {
  RealName() = RealNameState{};
  inputRealName.clear();
  inputIDCard.clear();
  realNameAuthCanvas = nullptr;
  localNow = &DeviceLocalNow;
}

const std::vector<std::string>& RealNameAuthManager::workingWeekends() { return Calendar().workingWeekends; }
const std::vector<std::string>& RealNameAuthManager::holidays() { return Calendar().holidays; }

// --- stored values

bool RealNameAuthManager::IsRealNameAuthed() {
  if (!GameSettingsPrefs::GetBool(kAuthedKey, false)) return false;
  // Verified data that cannot be read here (another machine's settings) is no verification.
  return !RealNameAuthIDCard().empty();
}
void RealNameAuthManager::SetIsRealNameAuthed(bool value) { GameSettingsPrefs::SetBool(kAuthedKey, value); }
std::string RealNameAuthManager::RealNameAuthPlayerId() { return GameSettingsPrefs::GetString(kPlayerIdKey, ""); }
void RealNameAuthManager::SetRealNameAuthPlayerId(const std::string& value) {
  GameSettingsPrefs::SetString(kPlayerIdKey, value);
}
std::string RealNameAuthManager::RealNameAuthRealName() { return OpenStored(kRealNameKey, RealName().realName); }
void RealNameAuthManager::SetRealNameAuthRealName(const std::string& value) {
  SealStored(kRealNameKey, value, RealName().realName);
}
std::string RealNameAuthManager::RealNameAuthIDCard() { return OpenStored(kIDCardKey, RealName().idCard); }
void RealNameAuthManager::SetRealNameAuthIDCard(const std::string& value) {
  SealStored(kIDCardKey, value, RealName().idCard);
}
int RealNameAuthManager::RealNameAuthAge() { return GameSettingsPrefs::GetInt(kAgeKey, 0); }
void RealNameAuthManager::SetRealNameAuthAge(int value) { GameSettingsPrefs::SetInt(kAgeKey, value); }
bool RealNameAuthManager::RealNameAuthIsAdult() { return GameSettingsPrefs::GetBool(kAdultKey, false); }
void RealNameAuthManager::SetRealNameAuthIsAdult(bool value) { GameSettingsPrefs::SetBool(kAdultKey, value); }

const std::string& RealNameAuthManager::RealNameAuthAIKey() {
  // Made on the first call and then held in memory, so all requests until the next Reset carry the
  // same 32 hex digits.
  std::string& key = RealName().aiKey;
  if (key.empty()) {
    // An identifier sent to the service, not a game decision: from the system's
    // generator, so two installations never share one.
    unsigned char bytes[16];
    // Falls back to the engine's generator when the system's fails, so a key is produced either
    // way.
    if (RAND_bytes(bytes, sizeof bytes) != 1)
      for (unsigned char& b : bytes) b = static_cast<unsigned char>(engine::Random::NextBits());
    static const char* digits = "0123456789abcdef";
    for (unsigned char b : bytes) {
      key += digits[b >> 4];
      key += digits[b & 15];
    }
  }
  return key;
}

std::string RealNameAuthManager::RealNameAuthHidedName() {
  const std::string name = RealNameAuthRealName();
  // Needed for the length below: with an empty name, 0 - 1 would wrap around to a huge count of
  // stars.
  if (name.empty()) return {};
  size_t i = 0;
  std::string out;
  // Decodes one whole character, since cutting after the first byte would break a Chinese one. A
  // name of three characters shows the first and two stars.
  engine::AppendUtf8(out, engine::DecodeUtf8(name, i));
  out.append(engine::Utf8Length(name) - 1, '*');
  return out;
}

std::string RealNameAuthManager::RealNameAuthHidedIDCard() {
  const std::string id = RealNameAuthIDCard();
  if (id.empty()) return {};
  // Eight characters or fewer would be fully readable as first four plus last four, so they are
  // all hidden. An 18-character number shows 4, hides 10 and shows 4.
  if (id.size() <= 8) return std::string(id.size(), '*');
  return id.substr(0, 4) + std::string(id.size() - 8, '*') + id.substr(id.size() - 4);
}

// --- screens

bool RealNameAuthManager::IsSwitchOn() { return AppManager::GetBool(kSwitchName); }

void RealNameAuthManager::ShowRealNameAuthInfo() { OpenPane(RealNameAuthPaneId::Info); }

void RealNameAuthManager::ShowCADPACanvas() {
  // Without a loaded configuration the built-in default text is shown.
  const ::AppConfig* config = LumakitManager::AppConfig();
  CADPACanvas::Open(config ? config->CADPADesc : std::string(AppConfig::kDefaultCADPADesc));
}

// With the switch off nothing is made or shown. The canvas is created by the first call that needs
// it and reused afterwards.
void RealNameAuthManager::OpenPane(RealNameAuthPaneId paneId) {
  if (!IsSwitchOn()) return;
  if (!realNameAuthCanvas) realNameAuthCanvas = RealNameAuthCanvas::Make();
  ShowPane(paneId);
}

void RealNameAuthManager::OnGameStart() {
  if (!IsSwitchOn()) return;
  // Only sets the time; Update does the check once it is reached. Calling this again before then
  // moves the check back.
  if (RealNameAuthManager* manager = Instance()) manager->startCheckAt = engine::Time::realtimeSinceStartup + kStartDelay;
}

// Returns true when play has to stop, and asks for the time-limit pane itself, so callers only
// need to hold back what they were about to do.
bool RealNameAuthManager::CheckTimeLimit() {
  Debug::Log("RealNameAuthManager CheckTimeLimit");
  if (!IsPlayTimeExhausted()) return false;
  OpenPane(RealNameAuthPaneId::TimeLimit);
  return true;
}

void RealNameAuthManager::Update() {
  if (startCheckAt >= 0.0 && engine::Time::realtimeSinceStartup >= startCheckAt) {
    // A negative value means no check is pending, so the start check runs once for each
    // OnGameStart.
    startCheckAt = -1.0;
    if (!IsRealNameAuthed()) OpenPane(RealNameAuthPaneId::Register);
    else CheckTimeLimit();
  }
  checkTimeInterval -= engine::Time::deltaTime;
  // The countdown goes on below zero while the player is not verified, and is refilled only after
  // a check. A player verified after it has run out is therefore checked in the next frame.
  if (checkTimeInterval <= 0.f && IsRealNameAuthed()) {
    CheckTimeLimit();
    checkTimeInterval = kCheckInterval;
  }
}

// --- play-time rule

bool RealNameAuthManager::IsPlayTimeExhausted() {
  // The flag is false until a verification stores it, so a player who is not verified is treated
  // as a minor here.
  if (RealNameAuthIsAdult()) return false;
  const LocalDateTime now = localNow();
  if (!IsHolidayOrWeekend()) return true;
  // Minors may play from 20:00:00 to 20:59:59 on a day off; at 19:59 or 21:00 the time counts as
  // exhausted.
  return now.hour != 20;
}

bool RealNameAuthManager::IsHolidayOrWeekend() {
  const CivilDate today = localNow().date;
  // A holiday wins over everything else, so a date in both lists is a day off. The working list
  // matters only for days that IsWeekend accepts.
  return IsHoliday(today) || (IsWeekend(today) && !IsWorkingWeekend(today));
}

bool RealNameAuthManager::IsWeekend(const CivilDate& dt) {
  const int day = DayOfWeek(dt);
  // Friday counts along with Saturday and Sunday, so all three allow the evening hour.
  return day == 5 || day == 6 || day == 0;
}

bool RealNameAuthManager::IsHoliday(const CivilDate& dt) {
  // Comparing text is enough, because the calendar accepts only existing dates in the zero-padded
  // form that DateText writes.
  const std::string text = DateText(dt);
  for (const std::string& d : holidays())
    if (d == text) return true;
  return false;
}

bool RealNameAuthManager::IsWorkingWeekend(const CivilDate& dt) {
  const std::string text = DateText(dt);
  for (const std::string& d : workingWeekends())
    if (d == text) return true;
  return false;
}

// --- checks

bool RealNameAuthManager::IsIDValid(std::string_view idNum) {
  // Upper case first, so a typed x and X are treated alike. The length alone chooses between the
  // two number formats.
  const std::string id = ToUpper(idNum);
  if (id.size() == 15) return CheckIDCard15(id);
  if (id.size() == 18) return CheckIDCard18(id);
  return false;
}

// Runs from cheap to specific: digits, province, birthday, check character. Later steps rely on
// earlier ones, as the sum below takes the first 17 characters to be digits.
bool RealNameAuthManager::CheckIDCard18(std::string_view idCard) {
  std::string zeroed(idCard);
  for (char& c : zeroed)
    if (c == 'x' || c == 'X') c = '0';
  const auto first17 = idCard.size() == 18 ? DigitsValue(idCard.substr(0, 17)) : std::nullopt;
  // The lower bound has 17 digits, so it rejects a leading 0. `zeroed` allows an x in the last
  // place, while `first17` forbids it in the others.
  if (!first17 || *first17 < 10000000000000000LL || !DigitsValue(zeroed)) {
    Debug::LogError(" RealNameAuthManager CheckIDCard18 : 数字验证错误");
    return false;
  }
  if (!IsProvinceCode(idCard)) {
    Debug::LogError(" RealNameAuthManager CheckIDCard18 : 省份验证错误");
    return false;
  }
  if (!DateOfDigits(idCard.substr(6, 8))) {
    Debug::LogError(" RealNameAuthManager CheckIDCard18 : 生日验证错误");
    return false;
  }
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCodes[11] = {'1', '0', 'x', '9', '8', '7', '6', '5', '4', '3', '2'};
  int sum = 0;
  // Each digit is multiplied by its place's weight, and the sum's remainder by 11 picks the check
  // character. A sum of 167 leaves 2, so the last character must be x.
  for (int i = 0; i < 17; ++i) sum += kWeights[i] * (idCard[static_cast<size_t>(i)] - '0');
  // The table holds a small x while IsIDValid passes a capital one, hence the lowering.
  if (kCodes[sum % 11] != std::tolower(static_cast<unsigned char>(idCard[17]))) {
    Debug::LogWarning(" RealNameAuthManager CheckIDCard18 : 校验码验证错误");
    return false;
  }
  Debug::Log(" RealNameAuthManager CheckIDCard18 : 符合GB11643-1999标准");
  return true;
}

// This older format has no check character, so only the digits, province and birthday can be
// tested.
bool RealNameAuthManager::CheckIDCard15(std::string_view idCard) {
  const auto value = idCard.size() == 15 ? DigitsValue(idCard) : std::nullopt;
  if (!value || *value < 100000000000000LL) return false;
  if (!IsProvinceCode(idCard)) return false;
  return BirthDate(idCard).has_value();
}

bool RealNameAuthManager::IsRealNameValid(std::string_view realName) {
  // One byte that is not white space is enough; the form of a name is not judged. The cast keeps
  // bytes of Chinese characters in the range isspace accepts.
  for (char c : realName)
    if (!std::isspace(static_cast<unsigned char>(c))) return true;
  return false;
}

std::optional<CivilDate> RealNameAuthManager::BirthDate(std::string_view idCard) {
  if (idCard.size() == 18) return DateOfDigits(idCard.substr(6, 8));
  // Fifteen-digit numbers were issued until 1999, to people born in the 1900s.
  if (idCard.size() == 15) return DateOfDigits("19" + std::string(idCard.substr(6, 6)));
  return std::nullopt;
}

int RealNameAuthManager::AgeOn(const CivilDate& birth, const CivilDate& today) {
  // By month and day, not by day of the year: a leap year's extra day must not move a
  // birthday from March on to the day before it.
  const bool beforeBirthday = today.month < birth.month || (today.month == birth.month && today.day < birth.day);
  // Born on 2010-03-15, a player is 2028 - 2010 - 1 = 17 on 2028-03-14 and 18 the day after.
  return today.year - birth.year - (beforeBirthday ? 1 : 0);
}

// Reads the stored number, not an argument, so it has to be stored first. An unusable number gives
// 0, which counts as a minor.
int RealNameAuthManager::GetAgeFromIDCard() {
  const auto birth = BirthDate(RealNameAuthIDCard());
  if (!birth) {
    Debug::LogError("GetAgeFromIDCard : 生日验证错误");
    return 0;
  }
  return AgeOn(*birth, localNow().date);
}

// --- the request

void RealNameAuthManager::RealNameCertifyRequest(const std::string& realName, const std::string& idCard) {
  // Kept besides the canvas's own copies; opening the information pane clears both.
  inputRealName = realName;
  inputIDCard = idCard;
  if (RealNameAuthCanvas* canvas = realNameAuthCanvas.Get()) canvas->ShowWaitingTip();
  Instance();  // the periodic check runs from the first request on

  const RealNameConfig config = RealNameConfig::Load(engine::Application::persistentDataPath());
  if (config.endpoint.empty()) {
    Debug::LogError("RealNameAuthManager RealNameCertify error : no verification endpoint is set (\"endpoint\" of "
                    "OrvexAndroid/RealNameConfig or \"realName\" of sdk.json)");
    // Takes the same way as a failed connection, so the waiting tip is hidden and the failure pane
    // appears without anything being sent.
    OnRealNameCertifyRespon(engine::WebRequestResult::ConnectionError, nullptr, realName, idCard);
    return;
  }
  const ::AppConfig* app = LumakitManager::AppConfig();
  RealNameCertifyInfo info;
  info.appKey = app ? app->OrvexWebConfigKey : std::string();
  info.name = realName;
  info.idNum = idCard;
  info.ai = RealNameAuthAIKey();
  auto request = engine::WebRequest::Post(config.Url(), info.ToJson(), "application/json;charset=utf-8");
  request->SetRequestHeader("Accept", "application/json");
  request->timeout = config.timeoutSeconds;
  request->maxResponseBytes = RealNameConfig::kMaxResponseBytes;
  request->caBundle = config.caBundle;
  // A redirect is not followed, so name and number are not sent on to an address the configuration
  // does not name.
  request->followRedirects = false;
  // Name and number are captured by value because the answer comes later, when the typed texts may
  // have changed or been cleared. What gets stored is thus what was sent.
  request->SendWebRequest([realName, idCard](engine::WebRequest& r) {
    std::optional<json> object;
    if (r.result() == engine::WebRequestResult::Success) {
      const std::string& text = r.downloadHandler.text;
      // The limits are checked on the raw text before parsing. With exceptions off, broken JSON
      // gives a discarded value, which is not an object and so ends as a failure.
      if (engine::JsonLimitFault(text).empty()) {
        json j = json::parse(text, nullptr, false);
        if (j.is_object()) object = std::move(j);
      }
    } else {
      Debug::Log(Str("RealNameAuthManager RealNameCertify error : ", r.error()));
    }
    // The pointer leads to a local of this callback, so the receiver may use it only during the
    // call.
    OnRealNameCertifyRespon(r.result(), object ? &*object : nullptr, realName, idCard);
  });
}

// Works on a copy because the masking overwrites members; the caller still needs the real "code"
// and "data".
std::string RealNameAuthManager::MaskedForLog(const json& jObject) {
  json masked = jObject;
  MaskMembers(masked, 0);
  return engine::DescribeJson(masked, 400);
}

void RealNameAuthManager::OnRealNameCertifyRespon(engine::WebRequestResult result, const json* jObject,
                                                  const std::string& realName, const std::string& idCard) {
  HideWaiting();
  // Covers failed connections as well as successful ones whose body was not a usable JSON object.
  if (!jObject) {
    ShowPane(RealNameAuthPaneId::RegisterFail);
    return;
  }
  if (result != engine::WebRequestResult::Success) {
    Debug::Log(Str("OnRealNameCertifyRespon fail result : ", engine::ToString(result)));
    ShowPane(RealNameAuthPaneId::RegisterFail);
    return;
  }
  Debug::Log(Str(" RealNameAuthManager RealNameCertify succ jObject : ", MaskedForLog(*jObject)));
  // Stays 0, which is a failure, when "code" is missing or has another form. Both 1 and "1" are
  // accepted.
  long long code = 0;
  if (auto it = jObject->find("code"); it != jObject->end()) {
    if (it->is_number_integer()) code = it->get<long long>();
    else if (it->is_string()) {
      const std::string& text = it->get_ref<const std::string&>();
      // The sign is taken off first because DigitsValue accepts digits only: "-12" is read as 12
      // and negated.
      const bool negative = !text.empty() && text[0] == '-';
      if (const auto v = DigitsValue(negative ? std::string_view(text).substr(1) : std::string_view(text)))
        code = negative ? -*v : *v;
    }
  }
  if (code != 1) {
    Debug::Log(Str(" RealNameAuthManager OnRealNameCertifyRespon fail code : ", code));
    ShowPane(RealNameAuthPaneId::RegisterFail);
    return;
  }
  // Nothing is stored before this point, so a failed renewal leaves an earlier verification as it
  // was.
  SetIsRealNameAuthed(true);
  SetRealNameAuthRealName(realName);
  SetRealNameAuthIDCard(idCard);
  std::string playerId;
  if (auto it = jObject->find("data"); it != jObject->end() && !it->is_null())
    playerId = it->is_string() ? it->get<std::string>() : it->dump(-1, ' ', false, json::error_handler_t::replace);
  SetRealNameAuthPlayerId(playerId);
  // Must follow SetRealNameAuthIDCard, because the age is worked out from the stored number;
  // earlier it would come from the previous player's.
  const int age = GetAgeFromIDCard();
  SetRealNameAuthAge(age);
  // 18 and over is an adult, for whom the time rule no longer applies.
  SetRealNameAuthIsAdult(age > 17);
  ShowPane(RealNameAuthPaneId::RegisterSucc);
}
