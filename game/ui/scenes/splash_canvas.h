#pragma once
// The splash screen of the splash scene ("Splash"): when created it brings the kit up
// (LumakitManager::Init); at start it loads the first game scene in the background and
// fills in the logo, the background and the software registration number. The game scene
// activates once it is loaded and the splash has been up for `duration` seconds (2 by
// default, counted on the game clock), and the splash ad is asked for at that moment.
// The age-rating button shows the age-appropriateness notice (CADPACanvas), which pauses
// the game until it is closed.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class AppConfig;

class SplashCanvas : public engine::MonoBehaviour {
 public:
  static constexpr const char* kSceneName = "Splash";
  static constexpr int kSortingOrder = 1000;  // above the pages, below the kit's modal screens

  engine::Image* splashBg = nullptr;
  engine::Image* logoImage = nullptr;
  engine::Text* logoText = nullptr;  // the game's name, drawn when no logo picture is set
  engine::GameObject* supervisionInfo = nullptr;
  engine::Button* CADPABtn = nullptr;
  engine::Text* softwareRegistration = nullptr;
  float duration = 2.f;
  float nowProgress = 0.f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void UpdateInfo();
  void OnCADPAClick();

  // The logo picture for a language and app name, by the configuration's rules (empty: none).
  static std::string ChooseLogo(const AppConfig& config, const std::string& languageName, const std::string& appName);
  // "软著登记号: " + the number, or empty.
  static std::string RegistrationText(const std::string& number);

  // Registers the splash scene's builder under kSceneName.
  static void RegisterScene();
};
