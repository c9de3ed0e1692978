#pragma once
// The age-appropriateness notice (template "UI/CADPACanvas"): opening it shows the text and
// pauses the game; OK resumes the game at the chosen time scale, hides the notice and
// destroys it 2 seconds later.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CADPACanvas : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplate = "UI/CADPACanvas";
  static constexpr float kDestroyDelay = 2.f;
  static constexpr int kSortingOrder = 30060;  // over the real-name screen, under the debug panel

  engine::Text* infoText = nullptr;
  engine::Button* btnOK = nullptr;

  static void RegisterTemplate();
  // Makes the notice from its template and opens it with `text`.
  static CADPACanvas* Open(const std::string& text);

  void OnOpen(const std::string& text);
  void Close();
  void Awake() override;
};
