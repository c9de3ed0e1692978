#pragma once
// The store-review prompt (template "UI/RateCanvas"): it pauses the game while open; the
// market button runs the go-to-market action once and closes, the close button only
// closes (the prompt may come again later). Closing resumes the game at the chosen time
// scale, hides the prompt and destroys it a second later.
#include <functional>

#include "engine/core/component.h"

namespace engine {
class Button;
}

class RateCanvas : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplate = "UI/RateCanvas";

  engine::Button* marketBtn = nullptr;
  engine::Button* closeBtn = nullptr;
  std::function<void()> GoToMarket;

  RateCanvas();
  ~RateCanvas() override;

  // The prompt on screen (its object active), or nullptr; found among the prompts made.
  static RateCanvas* Showing();

  void OnOpen(std::function<void()> gotoMarket);
  void Close();
  void Awake() override;

  static void RegisterTemplate();
  // Makes the prompt from its template and opens it with the action.
  static RateCanvas* Open(std::function<void()> gotoMarket);
};
