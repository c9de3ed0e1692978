// Real-name verification: the ID checks, the age, the play-time rule, the panes, the
// request against the local verification service over real TLS on 127.0.0.1, and the
// personal data at rest.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/net/web_request.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "kit/app/i_app_handler.h"
#include "kit/realname/cadpa_canvas.h"
#include "kit/realname/personal_data_cipher.h"
#include "kit/realname/real_name_auth_canvas.h"
#include "kit/realname/real_name_auth_manager.h"
#include "kit/realname/real_name_certify_info.h"
#include "kit_services_fixture.h"
#include "tools/verify_server/verify_server.h"

namespace fs = std::filesystem;
using Pane = RealNameAuthPaneId;

namespace {

// Remote values as the SDK would answer them: only the real-name switch matters here.
class SwitchApp : public IAppHandler {
 public:
  // Tests change this while running. It drives both switch getters, but GetBool answers true only
  // for the real-name key, while GetSwitchState ignores which key is asked.
  bool switchOn = true;
  void Init() override {}
  std::string GetAppName() override { return "Unpark"; }
  std::string GetChannelName() override { return "test"; }
  void ExitGame() override {}
  void RequestStoreReview() override {}
  void LeisureGameSubject() override {}
  void ShowUserProtocol() override {}
  void ShowPrivacyPolicy() override {}
  bool GetSwitchState(const std::string&) override { return switchOn; }
  std::string GetString(const std::string&) override { return {}; }
  int GetInt(const std::string&) override { return 0; }
  float GetFloat(const std::string&) override { return 0.f; }
  bool GetBool(const std::string& key) override { return key == RealNameAuthManager::kSwitchName && switchOn; }
};

// Two throw-away authorities with a server certificate each, made by the project's script.
struct Certificates {
  fs::path dir;
  bool ok = false;
  Certificates() {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("unpark-realname-certs-" + std::to_string(::getpid()));
    const std::string script = std::string(UNPARK_SOURCE_DIR) + "/scripts/make-verify-certs.sh";
    // Both runs must exit with 0. The second is skipped when the first fails, and Serve then
    // reports the failure through `ok`.
    ok = std::system(("bash '" + script + "' '" + (dir / "a").string() + "' >/dev/null").c_str()) == 0 &&
         std::system(("bash '" + script + "' '" + (dir / "b").string() + "' >/dev/null").c_str()) == 0;
  }
  ~Certificates() { fs::remove_all(dir); }
  std::string Ca(const char* which) const { return (dir / which / "ca.pem").string(); }
  std::string Cert(const char* which) const { return (dir / which / "server.pem").string(); }
  std::string Key(const char* which) const { return (dir / which / "server.key").string(); }
};
// Made on the first call, so tests that never serve do not wait for the script. The same
// certificates then serve the whole run, and the folder is removed when the process exits.
Certificates& Certs() {
  static Certificates c;
  return c;
}

constexpr const char* kAdultId = "11010519491231002X";  // born 1949-12-31
constexpr const char* kMinorId = "510108200808084562";  // born 2008-08-08
constexpr const char* kName = "张小明";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RealNameTest : public KitServicesTest {
 protected:
  // The base set-up resets AppManager, so the handler can only be set after it. The clock lambda
  // reads `now` at each call, which lets At() move the time in the middle of a test.
  void SetUp() override {
    KitServicesTest::SetUp();
    RealNameAuthManager::Reset();
    PersonalDataCipher::Reset();
    AppManager::SetHandler(&app);
    RealNameAuthManager::localNow = [this] { return now; };
    listener = engine::Debug::AddListener([this](engine::LogType, const std::string& line) { lines.push_back(line); });
  }
  // The listener captures this fixture and must go before the fixture does. Requests are cancelled
  // before the server they talk to is stopped; `server` is null in tests that never called Serve.
  void TearDown() override {
    engine::Debug::RemoveListener(listener);
    engine::WebRequest::CancelAll();
    if (server) server->Stop();
    RealNameAuthManager::Reset();
    PersonalDataCipher::Reset();
    KitServicesTest::TearDown();
  }

  void At(int year, int month, int day, int hour, int minute = 0) { now = {{year, month, day}, hour, minute, 0}; }

  // The local service with authority `which`'s certificate; the game trusts authority `trusted`.
  void Serve(const char* which = "a", const char* trusted = "a", int timeoutSeconds = 15) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(Certs().ok) << "scripts/make-verify-certs.sh failed";
    VerifyServer::Options options;
    options.cert = Certs().Cert(which);
    options.key = Certs().Key(which);
    // The one number the service turns down although its check digit is right, so the refusal
    // comes from the answer and not from the local check.
    options.rejected = {"440304200306151232"};
    server = std::make_unique<VerifyServer>(options);
    ASSERT_TRUE(server->Start());
    // Written after Start because the port is known only then. The temporary stream closes at the
    // end of the statement, so the file is complete before a request needs it.
    std::ofstream(dir / "sdk.json") << nlohmann::json{{"realName",
                                                       {{"endpoint", "https://127.0.0.1:" + std::to_string(server->port())},
                                                        {"caBundle", Certs().Ca(trusted)},
                                                        {"timeoutSeconds", timeoutSeconds}}}}
                                           .dump();
  }

  // Null until a pane has been opened, which the tests use to show that none was.
  RealNameAuthCanvas* Canvas() { return RealNameAuthManager::realNameAuthCanvas.Get(); }

  // Types into the register pane and presses register; waits for the answer's pane.
  void Register(const std::string& name, const std::string& id) {
    // Meant for a name and number that pass the local checks. Refused input sends nothing and
    // leaves the register pane up, so the loop below would run for its full 40 seconds.
    RealNameAuthManager::OpenPane(Pane::Register);
    ASSERT_NE(Canvas(), nullptr);
    Canvas()->register_inputFieldName->SetText(name);
    Canvas()->register_inputFieldID->SetText(id);
    Click(Canvas()->register_btnRegister);
    // The wall-clock bound only keeps a broken run from hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (Canvas()->shownPane() == Pane::Register && std::chrono::steady_clock::now() < until) {
      engine::Engine::Frame();
      // The answer comes over a real connection, so the loop gives up the processor between frames
      // instead of spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // A press and release on the object's centre, a frame each.
  static void Tap(engine::GameObject* go) {
    // A frame first, so that the rectangle read next is the one last laid out. Unlike Click, this
    // takes any object, not just a button, and does not check that it is shown.
    engine::Engine::Frame();
    const engine::Rect r = static_cast<engine::RectTransform*>(go->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::PushPointer(engine::PointerEvent::Type::Down, at);
    engine::Engine::Frame();
    engine::Input::PushPointer(engine::PointerEvent::Type::Up, at);
    engine::Engine::Frame();
  }

  // Looks through the lines since the last lines.clear(), whatever their log type.
  bool Logged(const std::string& part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  SwitchApp app;
  // A Friday within the hour minors may play, so a test that never calls At() does not run into
  // the time limit.
  LocalDateTime now{{2021, 10, 8}, 20, 30, 0};
  std::unique_ptr<VerifyServer> server;
  std::vector<std::string> lines;
  int listener = 0;
};

TEST_F(RealNameTest, IdNumbersAreCheckedByTheirStandard) {
  // The check digit comes from a weighted sum of the first 17 digits, modulo 11. For
  // 44030420030615123 the sum is 219, the remainder 10 and the digit 2, so the same number ending
  // in 3 fails. The number with 30 February has a correct check digit and fails on its date alone.
  // The one starting with 10 has a wrong check digit too, yet the province is what gets logged, so
  // the province is checked first.
  struct Case {
    const char* id;
    bool valid;
    const char* logged;  // the one check line expected; nullptr: no line at all
  } cases[] = {
      {"11010519491231002X", true, "符合GB11643-1999标准"},
      {"11010519491231002x", true, "符合GB11643-1999标准"},
      {"440304200306151232", true, "符合GB11643-1999标准"},
      {"440304200306151233", false, "校验码验证错误"},
      {"11010519491231002Y", false, "数字验证错误"},
      {"000105194912310024", false, "数字验证错误"},  // 00 makes the first 17 digits too small
      {"10010519491231002X", false, "省份验证错误"},
      {"110105194902300020", false, "生日验证错误"},
      {"110105491231002", true, nullptr},   // 15 digits: 1949-12-31
      {"110105490230002", false, nullptr},  // 30 February
      {"000105491231002", false, nullptr},
      {"1101054912310A2", false, nullptr},
      {"11010519491231002", false, nullptr},  // 17 characters
      {"1101051949123100", false, nullptr},   // 16
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    // Cleared for each number, so the count below belongs to this one check.
    lines.clear();
    EXPECT_EQ(RealNameAuthManager::IsIDValid(c.id), c.valid) << c.id;
    if (c.logged) {
      // An ASSERT, because the next line indexes into `lines`.
      ASSERT_EQ(lines.size(), 1u) << c.id;
      EXPECT_NE(lines[0].find(c.logged), std::string::npos) << c.id << ": " << lines[0];
    } else {
      // The message is built only on failure, so lines[0] is not touched when the list is empty as
      // expected.
      EXPECT_TRUE(lines.empty()) << c.id << ": " << lines[0];
    }
  }
  EXPECT_FALSE(RealNameAuthManager::IsRealNameValid(" \t "));
  EXPECT_TRUE(RealNameAuthManager::IsRealNameValid(kName));
}

TEST_F(RealNameTest, AgeTurnsOnTheBirthday) {
  const CivilDate born{2003, 6, 15};
  EXPECT_EQ(RealNameAuthManager::AgeOn(born, {2021, 6, 14}), 17);
  EXPECT_EQ(RealNameAuthManager::AgeOn(born, {2021, 6, 15}), 18);
  // Born on 1 March of a leap year: 17 on 1 March of a common year, not a day later.
  EXPECT_EQ(RealNameAuthManager::AgeOn({2004, 3, 1}, {2021, 3, 1}), 17);
  // From the stored number, 15 digits read as the 1900s.
  RealNameAuthManager::SetRealNameAuthIDCard("110105491231002");
  // One day before the birthday: 2021 - 1949 = 72, less one for the birthday still to come, gives
  // 71.
  At(2021, 12, 30, 10);
  EXPECT_EQ(RealNameAuthManager::GetAgeFromIDCard(), 71);
  RealNameAuthManager::SetRealNameAuthIDCard(kMinorId);
  // The birthday in August has passed by 30 December, so the full difference 2021 - 2008 = 13
  // counts.
  EXPECT_EQ(RealNameAuthManager::GetAgeFromIDCard(), 13);
}

TEST_F(RealNameTest, MinorsPlayOnlyFromEightToNineOnDaysOff) {
  // For 2021 calendar entries overrule the weekday: a Saturday can be a working day and a
  // Wednesday a day off. A year without entries falls back on the weekday alone. The end of the
  // hour is exclusive, so 21:00 is already too late, and an adult is not limited at all.
  struct Case {
    CivilDate date;
    int hour, minute;
    bool adult, exhausted;
    const char* what;
  } cases[] = {
      {{2021, 10, 8}, 20, 30, false, false, "a Friday"},
      {{2021, 10, 9}, 20, 30, false, true, "a working Saturday"},
      {{2021, 10, 6}, 20, 30, false, false, "a holiday Wednesday"},
      {{2021, 10, 8}, 21, 0, false, true, "21:00"},
      {{2021, 10, 8}, 19, 59, false, true, "19:59"},
      {{2021, 10, 12}, 20, 30, false, true, "a Tuesday"},
      {{2022, 10, 6}, 20, 30, false, true, "a Thursday of a year without entries"},
      {{2022, 10, 8}, 20, 30, false, false, "a Saturday of a year without entries"},
      {{2021, 10, 12}, 10, 0, true, false, "an adult on a Tuesday morning"},
  };
  for (const Case& c : cases) {
    now = {c.date, c.hour, c.minute, 0};
    RealNameAuthManager::SetRealNameAuthIsAdult(c.adult);
    EXPECT_EQ(RealNameAuthManager::IsPlayTimeExhausted(), c.exhausted) << c.what;
  }
  // A player not verified counts as a minor, but is checked only from the panes: the
  // periodic check leaves such a player alone.
  RealNameAuthManager::SetRealNameAuthIsAdult(false);
  At(2021, 10, 12, 10);
  EXPECT_TRUE(RealNameAuthManager::IsPlayTimeExhausted());
  RealNameAuthManager* manager = RealNameAuthManager::Instance();
  // Makes the periodic check due on the very next frame, so that the missing canvas means it
  // passed the player over and not that it had yet to run.
  manager->checkTimeInterval = 0.f;
  engine::Engine::Frame();
  EXPECT_EQ(Canvas(), nullptr);
}

TEST_F(RealNameTest, TheSwitchOffOpensNoPane) {
  app.switchOn = false;
  // A time at which a minor may not play, so a pane would have reason to open if the switch were
  // ignored.
  At(2021, 10, 12, 10);
  RealNameAuthManager::OpenPane(Pane::Register);
  RealNameAuthManager::ShowRealNameAuthInfo();
  RealNameAuthManager::OnGameStart();
  // OnGameStart opens its pane only after a delay, so looking at once would prove nothing.
  engine::Engine::RunSeconds(1.0);
  EXPECT_TRUE(RealNameAuthManager::CheckTimeLimit());  // still answers for an exhausted minor
  EXPECT_EQ(Canvas(), nullptr);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(RealNameTest, PanesPauseWarnAndReturnToTheGame) {
  RealNameAuthManager::OnGameStart();  // not verified: the register pane, once faded in
  engine::Engine::Frame();
  EXPECT_EQ(Canvas(), nullptr);
  engine::Engine::RunSeconds(RealNameAuthManager::kStartDelay);
  ASSERT_NE(Canvas(), nullptr);
  EXPECT_EQ(Canvas()->shownPane(), Pane::Register);
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  // At game start an unverified player can only register or leave. Continue appears on this same
  // pane when it is reached from the time limit, as checked further down.
  EXPECT_TRUE(Canvas()->register_btnExit->gameObject()->activeSelf());
  EXPECT_FALSE(Canvas()->register_btnContinuePlay->gameObject()->activeSelf());

  // Typing goes through the window's text input: a press selects the field, then CJK text.
  Tap(Canvas()->register_inputFieldName->gameObject());
  engine::Input::PushText(kName);
  engine::Engine::Frame();
  EXPECT_EQ(Canvas()->register_inputFieldName->text(), kName);
  // A wrong number shows its warning only, and sends nothing.
  Canvas()->register_inputFieldID->SetText("440304200306151233");
  Click(Canvas()->register_btnRegister);
  EXPECT_FALSE(Canvas()->register_textWarningName->activeSelf());
  EXPECT_TRUE(Canvas()->register_textWarningID->activeSelf());
  // The local checks come before the request, so a wrong number never leaves the game.
  EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);
  Canvas()->register_inputFieldName->SetText("  ");
  Click(Canvas()->register_btnRegister);
  EXPECT_TRUE(Canvas()->register_textWarningName->activeSelf());

  // A verified minor outside the allowed hour: back to game opens the time limit instead.
  RealNameAuthManager::SetIsRealNameAuthed(true);
  RealNameAuthManager::SetRealNameAuthIDCard(kMinorId);
  RealNameAuthManager::SetRealNameAuthRealName(kName);
  RealNameAuthManager::SetRealNameAuthAge(13);
  At(2021, 10, 12, 10);
  RealNameAuthManager::ShowRealNameAuthInfo();
  // The name keeps its first character and the number its first and last four, leaving 18 - 8 = 10
  // stars.
  EXPECT_EQ(Canvas()->info_textName->text, "姓名：张**");
  EXPECT_EQ(Canvas()->info_textIDCard->text, "身份证号：5101**********4562");
  EXPECT_EQ(Canvas()->info_textAge->text, "年龄：13");
  EXPECT_TRUE(Canvas()->register_inputFieldName->text().empty());  // the info pane forgets what was typed
  // Continue checks the time again before closing. It is 10:00 on a Tuesday, so the player gets
  // the time limit instead of the game.
  Click(Canvas()->info_btnContinuePlay);
  EXPECT_EQ(Canvas()->shownPane(), Pane::TimeLimit);
  EXPECT_NE(Canvas()->timeLimit_textTip->text.find("13岁"), std::string::npos);
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  // Within the hour it lets the player back, at the chosen time scale.
  Click(Canvas()->timeLimit_btnRenewInfo);
  EXPECT_EQ(Canvas()->shownPane(), Pane::Register);
  EXPECT_TRUE(Canvas()->register_btnContinuePlay->gameObject()->activeSelf());
  At(2021, 10, 8, 20, 30);
  // The player's chosen speed is held apart from the engine's time scale, which the panes set to
  // 0. Closing them must bring back 1.25 and not a plain 1.
  TimeManager::TimeScale = 1.25f;
  Click(Canvas()->register_btnContinuePlay);
  EXPECT_FALSE(Canvas()->IsShown());
  EXPECT_EQ(engine::Time::timeScale, 1.25f);

  // The periodic check opens the time limit once the hour is over.
  At(2021, 10, 8, 21, 0);
  RealNameAuthManager* manager = RealNameAuthManager::Instance();
  manager->checkTimeInterval = 0.01f;
  engine::Engine::Frame();
  EXPECT_TRUE(Canvas()->IsShown());
  EXPECT_EQ(Canvas()->shownPane(), Pane::TimeLimit);
  // A check that has run starts the full interval again, so the short value set above works only
  // once.
  EXPECT_EQ(manager->checkTimeInterval, RealNameAuthManager::kCheckInterval);
}

TEST_F(RealNameTest, TheAgeNoticePausesAndGoesAwayAfterOk) {
  TimeManager::TimeScale = 1.f;
  CADPACanvas* notice = CADPACanvas::Open("notice text");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->infoText->text, "notice text");
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  // The reference turns false once the canvas is destroyed, while the raw `notice` pointer would
  // dangle. After the click the object is first only inactive, and it may take up to 180 frames to
  // go.
  engine::Ref<CADPACanvas> held = notice;
  Click(notice->btnOK);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_FALSE(notice->gameObject()->activeSelf());
  for (int i = 0; i < 60 * 3 && held; ++i) engine::Engine::Frame();
  EXPECT_FALSE(held);
}

TEST_F(RealNameTest, TheRequestBodyIsCompactInItsOrder) {
  // The number goes in with a small x and must come out with a capital X, the form the service is
  // sent.
  RealNameCertifyInfo info{"key", kName, "11010519491231002x", "ai", "0"};
  EXPECT_EQ(info.ToJson(), R"({"appKey":"key","name":"张小明","idNum":"11010519491231002x","ai":"ai","userId":"0"})");
  const std::string& ai = RealNameAuthManager::RealNameAuthAIKey();
  EXPECT_EQ(ai.size(), 32u);
  EXPECT_EQ(ai.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(RealNameAuthManager::RealNameAuthAIKey(), ai);
}

TEST_F(RealNameTest, AnswersOfTheLocalServiceOverTls) {
  struct Case {
    VerifyServer::Answer answer;
    const char* id;
    Pane pane;
    const char* what;
    // Rows that leave these two out get a patient client and a prompt server. The last row waits 1
    // second for an answer held back for 4, so it fails by time-out.
    int timeoutSeconds = 15;
    double delaySeconds = 0;
  } cases[] = {
      {VerifyServer::Answer::Normal, kAdultId, Pane::RegisterSucc, "code 1 as a number"},
      {VerifyServer::Answer::CodeAsText, kAdultId, Pane::RegisterSucc, "code 1 as text"},
      {VerifyServer::Answer::Normal, "440304200306151232", Pane::RegisterFail, "code 0 (rejected)"},
      {VerifyServer::Answer::NoCode, kAdultId, Pane::RegisterFail, "no code"},
      {VerifyServer::Answer::NotObject, kAdultId, Pane::RegisterFail, "not an object"},
      {VerifyServer::Answer::NotJson, kAdultId, Pane::RegisterFail, "not JSON"},
      {VerifyServer::Answer::Status, kAdultId, Pane::RegisterFail, "error status"},
      {VerifyServer::Answer::Oversized, kAdultId, Pane::RegisterFail, "larger than 64 KB"},
      {VerifyServer::Answer::Close, kAdultId, Pane::RegisterFail, "connection closed"},
      {VerifyServer::Answer::RedirectAway, kAdultId, Pane::RegisterFail, "redirect to another host"},
      {VerifyServer::Answer::Normal, kAdultId, Pane::RegisterFail, "time-out", 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A success is stored, so without this the rows after it would start out verified.
    RealNameAuthManager::SetIsRealNameAuthed(false);
    // Each row gets its own server, and the rewritten sdk.json carries the new port and time-out
    // to the game.
    Serve("a", "a", c.timeoutSeconds);
    server->SetAnswer(c.answer);
    server->SetDelay(c.delaySeconds);
    // Cleared after the server has started, so the privacy checks below cover the lines of this
    // registration.
    lines.clear();
    Register(kName, c.id);
    EXPECT_EQ(Canvas()->shownPane(), c.pane);
    EXPECT_FALSE(Canvas()->waitingTip->activeSelf());
    EXPECT_EQ(RealNameAuthManager::IsRealNameAuthed(), c.pane == Pane::RegisterSucc);
    // Neither what was typed nor the player id reaches the log.
    for (const std::string& l : lines) {
      EXPECT_EQ(l.find(kName), std::string::npos) << l;
      EXPECT_EQ(l.find(c.id), std::string::npos) << l;
      EXPECT_EQ(l.find("player-"), std::string::npos) << l;
    }
    // The request is checked in the failing rows as well: it arrived whole, and only the answer
    // differs.
    const VerifyServer::Seen seen = server->LastRequest();
    EXPECT_EQ(seen.contentType, "application/json;charset=utf-8");
    EXPECT_EQ(seen.accept, "application/json");
    // Finding the text at position 0 makes this a test of the beginning only. It fixes the order
    // of the first fields and stops before the number itself.
    EXPECT_EQ(seen.body.rfind(R"({"appKey":"","name":"张小明","idNum":")", 0), 0u) << seen.body;
    if (c.pane == Pane::RegisterSucc) {
      EXPECT_EQ(RealNameAuthManager::RealNameAuthPlayerId().rfind("player-", 0), 0u);
      // Born on 31 December 1949 and asked on 8 October 2021: 72 less one for the birthday still
      // to come.
      EXPECT_EQ(RealNameAuthManager::RealNameAuthAge(), 71);
      EXPECT_TRUE(RealNameAuthManager::RealNameAuthIsAdult());
      EXPECT_TRUE(Logged("RealNameCertify succ jObject"));
    }
    engine::WebRequest::CancelAll();
    server->Stop();
    // Try again returns to the register pane with what was typed.
    if (c.pane == Pane::RegisterFail) {
      Click(Canvas()->registerFail_btnTryAgain);
      EXPECT_EQ(Canvas()->register_inputFieldID->text(), c.id);
    }
  }
}

TEST_F(RealNameTest, ACertificateFromAnotherAuthorityIsRefused) {
  // The service shows a certificate of authority b while the game trusts only a. The handshake
  // fails before any HTTP is sent, so the server counts no request and the name and number stay in
  // the game.
  Serve("b", "a");
  Register(kName, kAdultId);
  EXPECT_EQ(Canvas()->shownPane(), Pane::RegisterFail);
  EXPECT_FALSE(RealNameAuthManager::IsRealNameAuthed());
  EXPECT_TRUE(Logged("RealNameAuthManager RealNameCertify error : "));
  EXPECT_EQ(server->requests(), 0);
}

TEST_F(RealNameTest, NameAndNumberAreStoredSealed) {
  Serve();
  Register(kName, kMinorId);
  ASSERT_EQ(Canvas()->shownPane(), Pane::RegisterSucc);
  // Settings are held in memory until saved, and the checks below read the file itself.
  engine::PlayerPrefs::Save();
  const std::string prefs = ReadAll(prefsFile);
  EXPECT_EQ(prefs.find(kName), std::string::npos);
  EXPECT_EQ(prefs.find(kMinorId), std::string::npos);
  // The last four digits must not appear either, so no masked form of the number is stored beside
  // the sealed one.
  EXPECT_EQ(prefs.find("4562"), std::string::npos);
  // The setting's own name is readable, which shows that the number was saved and that the
  // searches above did not pass on an empty file.
  EXPECT_NE(prefs.find("settings_RealNameAuthIDCard"), std::string::npos);
  const fs::path key = dir / PersonalDataCipher::kKeyFileName;
  ASSERT_TRUE(fs::exists(key));
  // Nothing but read and write for the owner: whoever can read this file can open the sealed
  // settings.
  EXPECT_EQ(fs::status(key).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // The next run reads them back with the key.
  Restart();
  // Both resets drop what is still in memory, so the values below have to come from the files.
  PersonalDataCipher::Reset();
  RealNameAuthManager::Reset();
  RealNameAuthManager::localNow = [this] { return now; };
  EXPECT_TRUE(RealNameAuthManager::IsRealNameAuthed());
  EXPECT_EQ(RealNameAuthManager::RealNameAuthHidedName(), "张**");
  EXPECT_EQ(RealNameAuthManager::RealNameAuthHidedIDCard(), "5101**********4562");

  // Settings copied without the key file: not verified, said once, never garbage.
  fs::remove(key);
  Restart();
  PersonalDataCipher::Reset();
  RealNameAuthManager::Reset();
  lines.clear();
  EXPECT_FALSE(RealNameAuthManager::IsRealNameAuthed());
  EXPECT_TRUE(RealNameAuthManager::RealNameAuthHidedName().empty());
  EXPECT_FALSE(RealNameAuthManager::IsRealNameAuthed());
  // Three reads were made above and only the first one logs the problem.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot be read"), std::string::npos);
}

}  // namespace
