/*
 * Builds the real-name screen in code and runs its buttons. BuildCanvas creates the widgets and
 * stores them in the component's fields; Awake then finds the panes and attaches the click
 * handlers. SwitchPane is the way in: it pauses the game, shows one pane and fills its texts from
 * RealNameAuthManager. A press on the register button goes to the manager, which later calls back
 * with the pane for the answer. BackToGame is the way out and undoes the pause.
 */
#include "kit/realname/real_name_auth_canvas.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/realname/real_name_auth_manager.h"
#include "kit/realname/real_name_widgets.h"
#include "kit/time/time_manager.h"

using namespace engine;
using namespace realname_widgets;

namespace {
// Awake casts the index in this list to RealNameAuthPaneId, so the order here must match the
// enum's values. A path moved alone would show the wrong pane for an id.
constexpr const char* kPanePaths[] = {"bg/paneRegister", "bg/paneRegisterSucc", "bg/paneRegisterFail",
                                      "bg/paneInfo",     "bg/paneTimeLimit",    "bg/panePayLimit"};
const Color kInk(0.1f, 0.12f, 0.16f, 1), kWarn(0.72f, 0.1f, 0.1f, 1);
const Color kGreen(0.1f, 0.45f, 0.22f, 1), kBlue(0.12f, 0.3f, 0.6f, 1), kGrey(0.32f, 0.33f, 0.38f, 1);

GameObject* Pane(const char* name, Transform* bg) {
  GameObject* go = CreateUiObject(name, bg);
  RectTransformOf(go)->Stretch();
  return go;
}

Text* Title(Transform* pane, const std::string& text) {
  return Label("Title", pane, text, 64.f, {880, 110}, {0, 380}, kInk);
}

Text* Body(const char* name, Transform* pane, const std::string& text, float y, float height = 120.f) {
  Text* t = Label(name, pane, text, 42.f, {860, height}, {0, y}, kInk);
  return t;
}

// The names given here matter: Awake looks the panes up by path under "bg". The `panes` map is not
// filled here, only the widget fields are.
void BuildCanvas(GameObject& root) {
  ModalRoot(root, RealNameAuthCanvas::kSortingOrder);
  auto* canvas = root.AddComponent<RealNameAuthCanvas>();
  GameObject* bg = Panel("bg", root.transform(), {960, 940}, {0, 0}, Color(0.97f, 0.95f, 0.9f, 1));
  Transform* b = bg->transform();

  Transform* reg = Pane("paneRegister", b)->transform();
  Title(reg, "实名认证");
  Body("Tip", reg, "根据国家要求，游戏用户需使用有效身份证件进行实名认证。", 275);
  canvas->register_inputFieldName = Field("register_inputFieldName", reg, "请输入真实姓名", {0, 150}, 32);
  canvas->register_textWarningName =
      Label("register_textWarningName", reg, "请输入真实姓名", 36.f, {760, 56}, {0, 68}, kWarn)->gameObject();
  canvas->register_inputFieldID = Field("register_inputFieldID", reg, "请输入身份证号码", {0, -40}, 18);
  canvas->register_textWarningID =
      Label("register_textWarningID", reg, "请输入有效的身份证号码", 36.f, {760, 56}, {0, -122}, kWarn)->gameObject();
  canvas->register_btnRegister = CaptionButton("register_btnRegister", reg, "提交认证", {0, -235}, kGreen);
  // Exit and continue share one position, so just one of them may be visible at a time; Awake
  // starts with exit and SwitchPane changes over.
  canvas->register_btnExit = CaptionButton("register_btnExit", reg, "退出游戏", {0, -375}, kGrey);
  canvas->register_btnContinuePlay = CaptionButton("register_btnContinuePlay", reg, "继续游戏", {0, -375}, kBlue);

  Transform* succ = Pane("paneRegisterSucc", b)->transform();
  Title(succ, "认证成功");
  Body("Tip", succ, "您已完成实名认证。", 120);
  canvas->registerSucc_btnContinuePlay = CaptionButton("registerSucc_btnContinuePlay", succ, "进入游戏", {0, -300}, kGreen);

  Transform* fail = Pane("paneRegisterFail", b)->transform();
  Title(fail, "认证失败");
  Body("Tip", fail, "实名认证未通过，请检查网络或所填信息后重试。", 120, 200);
  canvas->registerFail_btnTryAgain = CaptionButton("registerFail_btnTryAgain", fail, "重新认证", {0, -300}, kBlue);

  Transform* info = Pane("paneInfo", b)->transform();
  Title(info, "实名信息");
  // The three information texts start empty because SwitchPane writes them each time the pane
  // opens, from the values stored at that moment.
  canvas->info_textName = Body("info_textName", info, "", 200);
  canvas->info_textIDCard = Body("info_textIDCard", info, "", 80);
  canvas->info_textAge = Body("info_textAge", info, "", -40);
  canvas->info_btnContinuePlay = CaptionButton("info_btnContinuePlay", info, "继续游戏", {-190, -330}, kGreen);
  canvas->info_btnRenewInfo = CaptionButton("info_btnRenewInfo", info, "重新认证", {190, -330}, kBlue);

  Transform* limit = Pane("paneTimeLimit", b)->transform();
  Title(limit, "防沉迷提示");
  canvas->timeLimit_textTip = Body("timeLimit_textTip", limit, "", 120, 300);
  canvas->timeLimit_btnRenewInfo = CaptionButton("timeLimit_btnRenewInfo", limit, "重新认证", {-190, -330}, kBlue);
  canvas->timeLimit_btnExit = CaptionButton("timeLimit_btnExit", limit, "退出游戏", {190, -330}, kGrey);

  Transform* pay = Pane("panePayLimit", b)->transform();
  Title(pay, "充值提示");
  Body("Tip", pay, "根据国家要求，未成年人用户无法充值。", 120, 200);
  canvas->payLimit_btnContinuePlay = CaptionButton("payLimit_btnContinuePlay", pay, "继续游戏", {0, -300}, kGreen);

  // A child of bg and not of a pane, so switching panes does not hide it; that takes
  // HideWaitingTip.
  GameObject* waiting = Panel("waitingTip", b, {600, 90}, {0, -530}, Color(0.1f, 0.1f, 0.12f, 0.9f));
  waiting->GetComponent<Image>()->raycastTarget = false;  // the register button stays usable
  RectTransformOf(Label("Text", waiting->transform(), "正在认证，请稍候…", 40.f, {600, 90}, {0, 0}, Color(1, 1, 1, 1))
                      ->gameObject())
      ->Stretch();
  canvas->waitingTip = waiting;
  waiting->SetActive(false);
}

// Connects a button to a member function; a missing button is skipped. The listener holds a plain
// pointer, so the canvas must live as long as the button.
void Bind(Button* button, RealNameAuthCanvas* canvas, void (RealNameAuthCanvas::*action)()) {
  if (button) button->onClick.AddListener([canvas, action] { (canvas->*action)(); });
}

// Both overloads accept null, which lets the callers below work with a template that lacks some
// widgets.
void SetShown(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
void SetShown(Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

void RealNameAuthCanvas::RegisterTemplate() {
  // A prefab already available under this name is kept; the built one is registered only when
  // there is none, so repeated calls do no harm.
  if (!Resources::LoadPrefab(kTemplate)) Resources::RegisterTemplate(kTemplate, BuildCanvas);
}

RealNameAuthCanvas* RealNameAuthCanvas::Make() {
  RegisterTemplate();
  GameObject* go = Instantiate(Resources::LoadPrefab(kTemplate));
  if (!go) return nullptr;
  GameObject::DontDestroyOnLoad(go);
  // Stays hidden until SwitchPane activates it, so making the canvas alone neither covers nor
  // pauses the game.
  go->SetActive(false);
  return go->GetComponent<RealNameAuthCanvas>();
}

void RealNameAuthCanvas::Awake() {
  // Panes that are not found get no map entry, and SwitchPane then has nothing to show for that
  // id.
  for (size_t i = 0; i < std::size(kPanePaths); ++i)
    if (Transform* t = transform()->Find(kPanePaths[i])) panes[static_cast<RealNameAuthPaneId>(i)] = t->gameObject();
  auto quit = [] { Application::Quit(); };
  if (register_btnExit) register_btnExit->onClick.AddListener(quit);
  if (timeLimit_btnExit) timeLimit_btnExit->onClick.AddListener(quit);
  Bind(register_btnRegister, this, &RealNameAuthCanvas::OnRegisterClick);
  // Every continue button goes through BackToGame, so none of them can skip the play-time check.
  for (Button* b : {register_btnContinuePlay, registerSucc_btnContinuePlay, info_btnContinuePlay, payLimit_btnContinuePlay})
    Bind(b, this, &RealNameAuthCanvas::BackToGame);
  for (Button* b : {registerFail_btnTryAgain, info_btnRenewInfo, timeLimit_btnRenewInfo})
    if (b) b->onClick.AddListener([this] { SwitchPane(RealNameAuthPaneId::Register); });
  SetShown(register_btnContinuePlay, false);
  SetShown(register_btnExit, true);
}

bool RealNameAuthCanvas::IsShown() const { return gameObject()->activeSelf(); }

// Can be called while the screen is already open: it hides all panes before showing the wanted
// one, so two are never visible together.
void RealNameAuthCanvas::SwitchPane(RealNameAuthPaneId pane) {
  TimeManager::PauseGame();
  gameObject()->SetActive(true);
  for (auto& [id, go] : panes) SetShown(go, false);
  if (auto it = panes.find(pane); it != panes.end()) SetShown(it->second, true);
  shownPane_ = pane;
  switch (pane) {
    case RealNameAuthPaneId::Register:
      SetShown(register_textWarningName, false);
      SetShown(register_textWarningID, false);
      // Puts back what OnRegisterClick last read, so a failed attempt can be corrected without
      // typing it all again. After the information pane these strings are empty, and the fields
      // are too.
      if (register_inputFieldName) register_inputFieldName->SetText(inputRealName);
      if (register_inputFieldID) register_inputFieldID->SetText(inputIDCard);
      break;
    case RealNameAuthPaneId::Info:
      if (info_textName) info_textName->text = "姓名：" + RealNameAuthManager::RealNameAuthHidedName();
      if (info_textIDCard) info_textIDCard->text = "身份证号：" + RealNameAuthManager::RealNameAuthHidedIDCard();
      if (info_textAge) info_textAge->text = "年龄：" + std::to_string(RealNameAuthManager::RealNameAuthAge());
      // The typed name and number are dropped from the canvas, the manager and the input fields.
      // If the canvas copies stayed, the register pane would fill itself with them again.
      inputRealName.clear();
      inputIDCard.clear();
      RealNameAuthManager::inputRealName.clear();
      RealNameAuthManager::inputIDCard.clear();
      if (register_inputFieldName) register_inputFieldName->SetText("");
      if (register_inputFieldID) register_inputFieldID->SetText("");
      // The information pane needs the button change below as well.
      [[fallthrough]];
    case RealNameAuthPaneId::PayLimit:
      // From now on the register pane offers a way back to the game instead of exit. Nothing in
      // SwitchPane reverses this, so it lasts as long as the canvas.
      SetShown(register_btnContinuePlay, true);
      SetShown(register_btnExit, false);
      break;
    case RealNameAuthPaneId::TimeLimit:
      if (timeLimit_textTip)
        timeLimit_textTip->text = "根据国家要求，您的实名信息为" + std::to_string(RealNameAuthManager::RealNameAuthAge()) +
                                  "岁，当前时段不允许进入游戏。";
      break;
    default: break;
  }
}

void RealNameAuthCanvas::ShowWaitingTip() {
  SetShown(waitingTip, true);
  // A second request starts the waiting time afresh, even if the tip is still visible.
  loadingShowStartTime = Time::realtimeSinceStartup;
}

void RealNameAuthCanvas::HideWaitingTip() { SetShown(waitingTip, false); }

void RealNameAuthCanvas::Update() {
  // Real time is used because the game is paused while this screen is open. A tip shown at second
  // 10 goes away in the first frame at or after 16.5. Hiding it does not cancel the request; a
  // late answer still switches the pane.
  if (waitingTip && waitingTip->activeSelf() && Time::realtimeSinceStartup - loadingShowStartTime >= waitDuration)
    HideWaitingTip();
}

void RealNameAuthCanvas::OnRegisterClick() {
  inputRealName = register_inputFieldName ? register_inputFieldName->text() : std::string();
  inputIDCard = register_inputFieldID ? register_inputFieldID->text() : std::string();
  // Both fields are checked before anything is shown, so two wrong entries give two warnings in
  // one press.
  const bool nameWrong = !RealNameAuthManager::IsRealNameValid(inputRealName);
  const bool idWrong = !RealNameAuthManager::IsIDValid(inputIDCard);
  SetShown(register_textWarningName, nameWrong);
  SetShown(register_textWarningID, idWrong);
  if (!nameWrong && !idWrong) RealNameAuthManager::RealNameCertifyRequest(inputRealName, inputIDCard);
}

void RealNameAuthCanvas::BackToGame() {
  // When the time is used up, CheckTimeLimit has asked for the time-limit pane, so the game must
  // stay paused and the screen open.
  if (RealNameAuthManager::CheckTimeLimit()) return;
  TimeManager::StartGame();
  // Clears the selection so that no input field on the hidden screen keeps the focus.
  EventSystem::SetSelectedGameObject(nullptr);
  gameObject()->SetActive(false);
}
