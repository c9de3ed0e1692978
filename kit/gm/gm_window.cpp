/*
 * Draws the debug panel in immediate mode: OnGUI rebuilds the whole panel from GMManager's fields,
 * and the controls write clicks straight back into them, so the open tab, the filters and the
 * selected log line have no second copy here. The monitor comes first and stands alone; the
 * debugger window follows, either as a single FPS button or as tab buttons above the body of the
 * chosen tab. Layout sizes are in drawing units and are multiplied by Scale() on their way to
 * ImGui, while the safe area and the screen size are in pixels. The component itself keeps only
 * one-time marks and the system facts it has read.
 */
#include "kit/gm/gm_window.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/imgui_pass.h"
#include "engine/platform/window.h"
#include "engine/ui/rect_transform.h"
#include "kit/core/gm_manager.h"
#include "kit/core/lumakit_manager.h"

using namespace engine;

namespace {
constexpr float kNativeHeight = 720.f;
// In drawing units, like the widths given to the buttons; multiply by the scale before handing it
// to ImGui.
constexpr float kRowHeight = 30.f;
// Captions of the tabs not selected: dimmed, yet at least 4.5:1 against the buttons.
const ImVec4 kWhite{1, 1, 1, 1};
const ImVec4 kDimmed{0.8f, 0.8f, 0.8f, 1};
const ImVec4 kRed{1, 0.45f, 0.45f, 1};
const ImVec4 kYellow{1, 0.92156863f, 0.015686275f, 1};

// Text with the glyphs it needs in the font atlas (the atlas holds the common Chinese set
// and grows on demand).
void GuiText(const std::string& s) {
  // The glyphs must be requested before the text is drawn. The "%s" keeps a percent sign inside
  // the text from being read as a format.
  ImGuiPass::AddGlyphs(s);
  ImGui::TextWrapped("%s", s.c_str());
}
void GuiText(std::string_view caption, std::string_view value) {
  // Appended, not added: GCC 12 warns falsely (array-bounds) on `literal + string` here.
  std::string line;
  line.reserve(caption.size() + value.size());
  line.append(caption).append(value);
  GuiText(line);
}

// The sections' controls on ImGui.
class ImGuiGui : public GMGui {
 public:
  // Takes the scale once, so sections written against GMGui can give their spacing in drawing
  // units and need not know about ImGui.
  explicit ImGuiGui(float scale) : scale_(scale) {}
  void Space(float pixels) override { ImGui::Dummy(ImVec2(0, pixels * scale_)); }
  void Label(const std::string& text) override { GuiText(text); }
  bool Button(const std::string& text) override {
    // Button captions do not go through GuiText, so their glyphs are requested here.
    ImGuiPass::AddGlyphs(text);
    return ImGui::Button(text.c_str());
  }
  void SameLine() override { ImGui::SameLine(); }

 private:
  float scale_;
};

// The colour is picked before the click is known, so a newly chosen tab keeps its dimmed caption
// for this frame and turns white in the next. Each pushed colour must be popped, or it would tint
// everything drawn afterwards.
bool TabButton(const char* caption, DebugType tab, GMManager& gm, float width, float scale) {
  ImGui::PushStyleColor(ImGuiCol_Text, gm.debugType == tab ? kWhite : kDimmed);
  const bool clicked = ImGui::Button(caption, ImVec2(width * scale, kRowHeight * scale));
  ImGui::PopStyleColor();
  if (clicked) gm.debugType = tab;
  return clicked;
}

// ImGui's own blues under a hovered or pressed button, or a hovered line, are too light
// for white (and red) text; these keep every caption at 4.5:1 or more.
void ApplyStyle() {
  // This is the style of the whole ImGui context, not of one window, so the monitor and anything
  // else drawn in the context take these colours too.
  ImVec4* c = ImGui::GetStyle().Colors;
  c[ImGuiCol_Button] = ImVec4(0.15f, 0.30f, 0.44f, 1);
  c[ImGuiCol_ButtonHovered] = ImVec4(0.22f, 0.38f, 0.62f, 1);
  c[ImGuiCol_ButtonActive] = ImVec4(0.12f, 0.24f, 0.42f, 1);
  // The Header colours paint the selectable lines of the console; the one for the chosen line
  // stays dark enough for red and yellow text.
  c[ImGuiCol_Header] = ImVec4(0.12f, 0.18f, 0.28f, 1);
  c[ImGuiCol_HeaderHovered] = ImVec4(0.14f, 0.21f, 0.32f, 1);
  c[ImGuiCol_HeaderActive] = ImVec4(0.12f, 0.18f, 0.28f, 1);
  // The FrameBg colours paint the filter checkboxes and repeat the three button colours.
  c[ImGuiCol_FrameBg] = ImVec4(0.15f, 0.30f, 0.44f, 1);
  c[ImGuiCol_FrameBgHovered] = ImVec4(0.22f, 0.38f, 0.62f, 1);
  c[ImGuiCol_FrameBgActive] = ImVec4(0.12f, 0.24f, 0.42f, 1);
  c[ImGuiCol_WindowBg] = ImVec4(0.06f, 0.06f, 0.06f, 0.94f);
}

ImVec4 FpsColor() { return GMManager::FpsRed() ? kRed : kWhite; }

// ImGui derives a control's identity from the part after "###" alone. Without it the identity
// would change with the number, and a press begun at "FPS:60" and released at "FPS:59" would not
// count as a click.
std::string FpsCaption() { return "FPS:" + std::to_string(GMManager::Fps()) + "###fps"; }

std::string Or(const std::string& value, const char* otherwise = "unknown") { return value.empty() ? otherwise : value; }
}  // namespace

// A 1440-pixel-high screen gives 1440 / 720 * 0.7 = 1.4. A 720-pixel-high one would give 0.7 and
// is raised to 1, so the panel starts to grow only above roughly 1029 pixels.
float GMWindow::Scale() { return std::max(1.f, static_cast<float>(Screen::height) / kNativeHeight * 0.7f); }

void GMWindow::OnGUI() {
  GMManager* gm = GMManager::instance;
  if (!gm) return;
  const float scale = Scale();
  // The style outlives the frame, so setting it once per component is enough.
  if (!styled_) {
    ApplyStyle();
    styled_ = true;
  }
  // Drawn ahead of the return below, because the monitor can be on while the debugger window is
  // closed.
  if (gm->isShowMonitor) DrawMonitor(scale);
  if (!gm->isShowDebugWindow) return;
  const Rect safe = Screen::safeArea();
  // The safe area's y is measured from the bottom. With a height of 2400, y 60 and a safe height
  // of 2240, the top inset is 2400 - 2300 = 100 pixels.
  const float safeTop = static_cast<float>(Screen::height) - (safe.y + safe.height);  // ImGui's y runs down
  if (!placed_) {
    // First shown beside the corner texts rather than over them, inside the safe area.
    float right = safe.x;
    // Takes the right edge of the widest visible item; hidden ones do not push the window aside,
    // and with none visible it starts at the safe area's left edge.
    for (GameObject* item : {gm->gmButton, gm->gm, gm->adDebug, gm->analyticDebug})
      if (item && item->activeInHierarchy()) right = std::max(right, RectTransformOf(item)->ScreenRect().xMax());
    // windowRect is kept in drawing units, hence the division: a right edge at pixel 272 with
    // scale 1.4 gives (272 + 8) / 1.4 = 200.
    gm->windowRect.x = (right + 8.f) / scale;
    gm->windowRect.y = (safeTop + 8.f) / scale;
    placed_ = true;
  }
  // Applied only when the window appears. Applied in every frame, it would hold the window in
  // place against a drag.
  ImGui::SetNextWindowPos(ImVec2(gm->windowRect.x * scale, gm->windowRect.y * scale), ImGuiCond_Appearing);
  // Never taller than the safe area (a 720-pixel-high screen is shorter than the expanded window).
  const float height = std::min(gm->windowRect.height * scale, safe.height - 16.f);
  // Cut off 8 pixels before the safe area's right edge, but never narrower than 100 units. With
  // scale 1, x at 900 and the safe area ending at 1280, at most 372 pixels remain.
  const float width = std::max(std::min(gm->windowRect.width * scale, safe.xMax() - gm->windowRect.x * scale - 8.f),
                               100.f * scale);
  // Set in every frame, unlike the position, so the size follows windowRect and the screen at
  // once.
  ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_Always);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar;
  if (ImGui::Begin("DEBUGGER", nullptr, flags)) {
    ImGui::SetWindowFontScale(scale);
    if (gm->expansion) DrawExpanded(*gm, scale);
    else DrawShrunk(*gm, scale);
    // Dragged by its title strip: the place is kept for the next time it opens.
    const ImVec2 at = ImGui::GetWindowPos();
    // Stored back in drawing units, the reverse of the multiplication in SetNextWindowPos.
    gm->windowRect.x = at.x / scale;
    gm->windowRect.y = at.y / scale;
  }
  // ImGui requires End after each Begin, even when Begin returned false, so this stays outside the
  // condition.
  ImGui::End();
}

void GMWindow::DrawShrunk(GMManager& gm, float scale) {
  ImGui::PushStyleColor(ImGuiCol_Text, FpsColor());
  const bool clicked = ImGui::Button(FpsCaption().c_str(), ImVec2(80 * scale, kRowHeight * scale));
  ImGui::PopStyleColor();
  if (clicked) gm.Expand();
}

// Draws the FPS button and the Instruct tab in the first row, the other five tabs in the second,
// and the chosen tab's body below. The tab buttons run before the switch, so a click shows the new
// body in the same frame.
void GMWindow::DrawExpanded(GMManager& gm, float scale) {
  ImGui::PushStyleColor(ImGuiCol_Text, FpsColor());
  // Only remembered here; Shrink() is called once the tab has been drawn and its child closed, so
  // this frame is completed in the expanded layout.
  const bool shrink = ImGui::Button(FpsCaption().c_str(), ImVec2(80 * scale, kRowHeight * scale));
  ImGui::PopStyleColor();
  ImGui::SameLine();
  TabButton("Instruct", DebugType::Instruct, gm, 90, scale);
  const struct {
    const char* caption;
    DebugType tab;
    float width;
  } tabs[] = {{"Console", DebugType::Console, 70},
              {"System", DebugType::System, 62},
              {"Screen", DebugType::Screen, 62},
              {"Quality", DebugType::Quality, 66},
              {"Environment", DebugType::Environment, 104}};
  for (size_t i = 0; i < std::size(tabs); ++i) {
    if (i > 0) ImGui::SameLine();
    TabButton(tabs[i].caption, tabs[i].tab, gm, tabs[i].width, scale);
  }
  ImGui::Separator();
  // A size of zero takes all the space left. The outer window has no scrollbar, so a long tab
  // scrolls inside this child.
  ImGui::BeginChild("tab", ImVec2(0, 0), false);
  switch (gm.debugType) {
    case DebugType::Instruct: DrawInstruct(gm, scale); break;
    case DebugType::Console: DrawConsole(gm, scale); break;
    case DebugType::System: DrawSystem(); break;
    case DebugType::Screen: DrawScreen(scale); break;
    case DebugType::Quality: DrawQuality(scale); break;
    case DebugType::Environment: DrawEnvironment(scale); break;
  }
  ImGui::EndChild();
  if (shrink) gm.Shrink();
}

// Draws the panel's own two switches, then hands the same controls to GMManager::DrawInstruct for
// the rest of the tab.
void GMWindow::DrawInstruct(GMManager& gm, float scale) {
  ImGuiGui gui(scale);
  gui.Space(10);
  if (gui.Button("显示/隐藏 统计Monitor")) {
    // The flag is flipped before UpdateWindowDrawer so that the update sees the new value. OnGUI
    // has already passed the monitor by now, so the change shows from its next call.
    gm.isShowMonitor = !gm.isShowMonitor;
    gm.UpdateWindowDrawer();
  }
  gui.Space(10);
  if (gui.Button("显示/隐藏 左上角Debug信息文字")) {
    gm.isShowDebugText = !gm.isShowDebugText;
    gm.UpdateDebugText();
  }
  GMManager::DrawInstruct(gui);
}

void GMWindow::DrawConsole(GMManager& gm, float scale) {
  // Clearing comes before the filters are built, so the counts in their captions are read after
  // it.
  if (ImGui::Button("Clear")) GMManager::ClearLogs();
  // Each entry points at the GMManager flag its checkbox toggles. The "###" part keeps a
  // checkbox's identity fixed while its count changes.
  const struct {
    const char* format;
    bool* shown;
    int count;
  } filters[] = {{"Info [%d]###info", &gm.showInfoLog, GMManager::InfoCount()},
                 {"Warning [%d]###warning", &gm.showWarningLog, GMManager::WarningCount()},
                 {"Error [%d]###error", &gm.showErrorLog, GMManager::ErrorCount()},
                 {"Fatal [%d]###fatal", &gm.showFatalLog, GMManager::FatalCount()}};
  char caption[48];
  for (size_t i = 0; i < std::size(filters); ++i) {
    // Two checkboxes to a row: Info with Warning, Error with Fatal.
    if (i % 2 == 1) ImGui::SameLine();
    std::snprintf(caption, sizeof caption, filters[i].format, filters[i].count);
    ImGui::Checkbox(caption, filters[i].shown);
  }
  ImGui::BeginChild("lines", ImVec2(0, 165 * scale), true, ImGuiWindowFlags_HorizontalScrollbar);
  char head[48];
  // i is the line's index in the full log, not among the shown lines, so changing a filter does
  // not move the selection to another line.
  for (int i = 0; i < GMManager::LogCount(); ++i) {
    if (!gm.Shown(i)) continue;
    const LogData& line = GMManager::GetLog(i);
    // All rows use the label "##line", which shows no text; the pushed index is what tells them
    // apart.
    ImGui::PushID(i);
    // The highlight spans the row while the invisible label takes no width, so the text placed
    // after it starts at the row's left edge. Clicking the chosen line again sets the index to -1,
    // meaning none.
    if (ImGui::Selectable("##line", gm.currentLogIndex == i, 0, ImVec2(0, 0)))
      gm.currentLogIndex = gm.currentLogIndex == i ? -1 : i;
    ImGui::PopID();
    ImGui::SameLine(0, 0);
    const bool bad = line.type == "Error" || line.type == "Fatal";
    std::snprintf(head, sizeof head, "[%s] ", line.type.c_str());
    ImGui::TextColored(bad ? kRed : line.type == "Warning" ? kYellow : kWhite, "%s", head);
    ImGui::SameLine(0, 0);
    ImGui::Text("[%s] ", line.time.c_str());
    ImGui::SameLine(0, 0);
    ImGuiPass::AddGlyphs(line.message);
    ImGui::TextUnformatted(line.message.c_str());  // one row per line; the list scrolls sideways
  }
  ImGui::EndChild();
  ImGui::BeginChild("detail", ImVec2(0, 100 * scale), true);
  // The index may be -1, or past the end once the log has become shorter; the pane then stays
  // empty.
  if (gm.currentLogIndex >= 0 && gm.currentLogIndex < GMManager::LogCount()) {
    const LogData& line = GMManager::GetLog(gm.currentLogIndex);
    ImGuiPass::AddGlyphs(line.message);
    ImGui::TextWrapped("%s\r\n\r\n%s", line.message.c_str(), line.stackTrace.c_str());
  }
  ImGui::EndChild();
}

void GMWindow::DrawSystem() {
  // Read on the first visit to the tab and kept for the component's life; the graphics facts below
  // are fetched at each draw.
  if (!systemRead_) {
    system_ = SystemInfo::Read();
    systemRead_ = true;
  }
  const GraphicsDeviceInfo& gpu = Graphics::DeviceInfo();
  // Indexed by the numeric value of the system language, so the order must follow that enum. A
  // value outside the table shows as "Unknown".
  static const char* const kLanguages[] = {"Unknown", "English",  "ChineseSimplified", "ChineseTraditional", "Chinese",
                                           "French",  "German",   "Japanese",          "Korean",             "Russian",
                                           "Spanish", "Portuguese", "Italian"};
  const int language = static_cast<int>(Application::systemLanguage());
  GuiText("System Information");
  GuiText("操作系统：", Or(system_.operatingSystem));
  GuiText("语言：", language >= 0 && language < static_cast<int>(std::size(kLanguages)) ? kLanguages[language] : "Unknown");
  GuiText("系统内存：", std::to_string(system_.systemMemoryMB) + "MB");
  GuiText("处理器：", Or(system_.processorType));
  GuiText("处理器数量：", std::to_string(system_.processorCount));
  GuiText("显卡：", Or(gpu.renderer, "none (no graphics context)"));
  GuiText("显卡类型：", gpu.version.empty() ? "none" : "OpenGL Core");
  GuiText("API版本：", Or(gpu.version, "none"));
  GuiText("着色语言：", Or(gpu.shadingLanguage, "none"));
  GuiText("显存：", "unknown (OpenGL does not tell)");
  GuiText("显卡标识：", "unknown (OpenGL does not tell)");
  GuiText("显卡供应商：", Or(gpu.vendor, "none"));
  GuiText("显卡供应商标识码：", "unknown (OpenGL does not tell)");
  GuiText("设备模式：", Or(system_.deviceModel));
  GuiText("设备名称：", Or(system_.deviceName));
  GuiText("设备类型：", Or(system_.deviceType));
  GuiText("设备标识：", Or(system_.deviceUniqueIdentifier));
}

void GMWindow::DrawScreen(float scale) {
  char line[96];
  GuiText("Screen Information");
  std::snprintf(line, sizeof line, "%.0f", Screen::dpi);
  GuiText("DPI：", line);
  std::snprintf(line, sizeof line, "%d x %d", Screen::width, Screen::height);
  GuiText("分辨率：", line);
  const Rect safe = Screen::safeArea();
  std::snprintf(line, sizeof line, "x %.0f, y %.0f, %.0f x %.0f", safe.x, safe.y, safe.width, safe.height);
  GuiText("安全区：", line);
  ImGuiPass::AddGlyphs("全屏");
  if (ImGui::Button("全屏", ImVec2(120 * scale, kRowHeight * scale))) {
    // Flipped first and then passed on, so the window is asked for the same state the flag
    // records.
    Screen::fullScreen = !Screen::fullScreen;
    Window::SetFullScreen(Screen::fullScreen);
  }
}

void GMWindow::DrawQuality(float scale) {
  // The renderer has one quality: it is both the lowest and the highest level.
  GuiText("Quality Information");
  GuiText("图形质量：", "Default [最低]");
  GuiText("垂直同步：", std::to_string(Application::vSyncCount));
  GuiText("目标帧率：", std::to_string(Application::targetFrameRate));
  // Nothing lower or higher to go to.
  ImGuiPass::AddGlyphs("降低一级图形质量提升");
  // The glyph request above covers both captions at once: the whole first caption, plus the two
  // characters only the second one has.
  ImGui::Button("降低一级图形质量", ImVec2(180 * scale, kRowHeight * scale));
  ImGui::Button("提升一级图形质量", ImVec2(180 * scale, kRowHeight * scale));
}

void GMWindow::DrawEnvironment(float scale) {
  GuiText("Environment Information");
  GuiText("项目名称：", Application::productName);
  GuiText("项目版本：", Application::version);
  GuiText("Engine: Unpark's own, C++20, GCC ", __VERSION__);
  GuiText("公司名称：", Application::companyName);
  // Without a build configuration these rows are left out; the quit button below is drawn either
  // way.
  if (const BuildConfig* build = LumakitManager::BuildConfig()) {
    auto onOff = [](bool on) { return on ? "True" : "False"; };
    GuiText("IsGMEnabled: ", onOff(build->GMEnabled()));
    GuiText("AdDebug: ", onOff(build->AdDebug));
    GuiText("AnalyticsDebug: ", onOff(build->AnalyticsDebug));
    GuiText("Language: ", std::to_string(static_cast<int>(build->Language)));
    GuiText("FirstSceneName: ", build->FirstSceneName);
  }
  ImGuiPass::AddGlyphs("退出程序");
  if (ImGui::Button("退出程序", ImVec2(120 * scale, kRowHeight * scale))) Application::Quit();
}

void GMWindow::DrawMonitor(float scale) {
  const RenderStats& stats = Graphics::LastFrameStats();
  // The pivot (1, 0) pins the upper-right corner, so the self-sizing window grows leftwards. On a
  // 1280-pixel-wide screen its right edge stays at 1270.
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(Screen::width) - 10.f, 10.f), ImGuiCond_Always, ImVec2(1, 0));
  ImGui::SetNextWindowBgAlpha(0.8f);
  // NoInputs lets touches pass through to whatever lies beneath the monitor.
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin("Monitor", nullptr, flags)) {
    ImGui::SetWindowFontScale(scale);
    ImGui::Text("FPS %d", GMManager::Fps());
    // DeltaTime is in seconds; 0.0167 shows as 16.7 ms.
    ImGui::Text("frame %.1f ms", static_cast<double>(ImGui::GetIO().DeltaTime) * 1000.0);
    ImGui::Text("scene triangles %d", stats.sceneTriangles);
    ImGui::Text("UI triangles %d", stats.uiTriangles);
  }
  ImGui::End();
}
