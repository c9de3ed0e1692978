#pragma once
// Real-name verification and minors' play-time limits. The player types a real name and an
// ID number; the number is checked locally (GB 11643-1999 for 18 digits, a simpler check
// for 15) and sent to the verification endpoint over verified TLS. A verified minor may
// play only on Fridays, weekends and holidays (the calendar asset), from 20:00 to 20:59.
// Everything on screen is gated by the remote switch "real_name_certification_switch".
//
// The real name and the ID number are stored sealed (personal_data_cipher.h), never in the
// clear, and never reach the log: only their hidden forms are shown.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/web_request.h"
#include "kit/core/singleton.h"
#include "kit/realname/civil_date.h"
#include "kit/realname/real_name_auth_pane_id.h"

class RealNameAuthCanvas;

class RealNameAuthManager : public Singleton<RealNameAuthManager> {
 public:
  static constexpr const char* kSwitchName = "real_name_certification_switch";
  static constexpr float kCheckInterval = 60.f;

  // What the request under way was given (the last one typed).
  static inline std::string inputRealName, inputIDCard;
  static inline engine::Ref<RealNameAuthCanvas> realNameAuthCanvas;
  // "yyyy-MM-dd" dates of the calendar asset, read on first use.
  static const std::vector<std::string>& workingWeekends();
  static const std::vector<std::string>& holidays();
  // The device's local date and time; tests put a fixed clock here.
  static inline std::function<LocalDateTime()> localNow = &DeviceLocalNow;

  float checkTimeInterval = kCheckInterval;
  double startCheckAt = -1.0;  // real time of the start's check; below 0: none due

  // Stored values (kit settings "settings_" + the property's name).
  static bool IsRealNameAuthed();
  static void SetIsRealNameAuthed(bool value);
  static std::string RealNameAuthPlayerId();
  static void SetRealNameAuthPlayerId(const std::string& value);
  static std::string RealNameAuthRealName();
  static void SetRealNameAuthRealName(const std::string& value);
  static std::string RealNameAuthIDCard();
  static void SetRealNameAuthIDCard(const std::string& value);
  static int RealNameAuthAge();
  static void SetRealNameAuthAge(int value);
  static bool RealNameAuthIsAdult();
  static void SetRealNameAuthIsAdult(bool value);
  // A new identifier each run (32 lower-case hexadecimal digits), the same all through it.
  static const std::string& RealNameAuthAIKey();
  // The first character and one "*" for each further one; empty without a stored name.
  static std::string RealNameAuthHidedName();
  // The first and last 4 characters with one "*" for each between; empty without a number.
  static std::string RealNameAuthHidedIDCard();

  static bool IsSwitchOn();
  static void ShowRealNameAuthInfo();  // the Info pane
  static void ShowCADPACanvas();       // the age-appropriateness notice
  // Nothing unless the remote switch is on; else makes the screen once and shows the pane.
  static void OpenPane(RealNameAuthPaneId paneId);
  // When the game starts (switch on): kStartDelay seconds of real time later (once the
  // scene has faded in, before the board takes touches), the register pane for a player not
  // verified, the play-time check for one who is; the periodic check runs from then on.
  static constexpr float kStartDelay = 0.6f;
  static void OnGameStart();
  // Opens the time-limit pane and answers true when the play time is exhausted.
  static bool CheckTimeLimit();

  static bool IsPlayTimeExhausted();
  static bool IsHolidayOrWeekend();
  static bool IsWeekend(const CivilDate& dt);
  static bool IsHoliday(const CivilDate& dt);
  static bool IsWorkingWeekend(const CivilDate& dt);

  static bool IsIDValid(std::string_view idNum);
  static bool CheckIDCard18(std::string_view idCard);
  static bool CheckIDCard15(std::string_view idCard);
  static bool IsRealNameValid(std::string_view realName);
  // The birth date in an ID number (19yy for a 15-digit number); nullopt when not a date.
  static std::optional<CivilDate> BirthDate(std::string_view idCard);
  // Whole years from `birth` to `today`.
  static int AgeOn(const CivilDate& birth, const CivilDate& today);
  // The age from the stored ID number today; 0 (logged) when its birth date is not a date.
  static int GetAgeFromIDCard();

  // Sends the verification request for what was typed; its answer is handled on the main
  // thread by OnRealNameCertifyRespon with the name and number of this request.
  static void RealNameCertifyRequest(const std::string& realName, const std::string& idCard);
  // `jObject`: the answer when it is a JSON object, else nullptr.
  static void OnRealNameCertifyRespon(engine::WebRequestResult result, const nlohmann::json* jObject,
                                      const std::string& realName, const std::string& idCard);
  // The answer as the log may show it: "data" and anything name- or number-like masked.
  static std::string MaskedForLog(const nlohmann::json& jObject);

  static void Init() {}
  void Update() override;
  static void Reset();
};
