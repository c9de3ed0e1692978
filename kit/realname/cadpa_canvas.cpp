/*
 * Shows a modal text panel with one button and pauses the game when it opens. RegisterTemplate
 * describes the panel as a prefab, Open instantiates it, and OnOpen fills in the text and pauses;
 * the button leads to Close, which starts the game again and destroys the panel.
 */
#include "kit/realname/cadpa_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/realname/real_name_widgets.h"
#include "kit/time/time_manager.h"

using namespace engine;
using namespace realname_widgets;

void CADPACanvas::RegisterTemplate() {
  // An existing template is kept, which lets Open call this every time.
  if (Resources::LoadPrefab(kTemplate)) return;
  Resources::RegisterTemplate(kTemplate, [](GameObject& root) {
    ModalRoot(root, CADPACanvas::kSortingOrder);
    auto* canvas = root.AddComponent<CADPACanvas>();
    GameObject* panel = Panel("Panel", root.transform(), {960, 1040}, {0, 0}, Color(0.12f, 0.14f, 0.18f, 1));
    Label("Title", panel->transform(), "适龄提示", 60.f, {880, 100}, {0, 450}, Color(1, 1, 1, 1));
    canvas->infoText = Label("infoText", panel->transform(), "", 30.f, {880, 760}, {0, 20}, Color(1, 1, 1, 1));
    canvas->infoText->alignment = TextAnchor::UpperLeft;
    canvas->btnOK = CaptionButton("btnOK", panel->transform(), "知道了", {0, -430}, Color(0.1f, 0.45f, 0.22f, 1));
  });
}

CADPACanvas* CADPACanvas::Open(const std::string& text) {
  RegisterTemplate();
  GameObject* go = Instantiate(Resources::LoadPrefab(kTemplate));
  CADPACanvas* canvas = go ? go->GetComponent<CADPACanvas>() : nullptr;
  if (canvas) canvas->OnOpen(text);
  return canvas;
}

void CADPACanvas::Awake() {
  // The listener captures `this`, so each instance adds its own in Awake.
  if (btnOK) btnOK->onClick.AddListener([this] { Close(); });
}

void CADPACanvas::OnOpen(const std::string& text) {
  if (infoText) infoText->text = text;
  TimeManager::PauseGame();
}

void CADPACanvas::Close() {
  TimeManager::StartGame();
  // Hides the panel at once, since the destruction only follows after kDestroyDelay.
  gameObject()->SetActive(false);
  GameObject::Destroy(gameObject(), kDestroyDelay);
}
