#pragma once
// The level-win effect: a burst of paper pieces falling from the top of the screen, drawn
// as UI images on its own canvas area. Its pieces are made once; playing it allocates
// nothing. Runs in unscaled time, so a paused game still shows it end.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Image;
}

class UiConfetti : public engine::MonoBehaviour {
 public:
  int pieces = 48;
  float duration = 2.2f;

  void Awake() override;
  void Update() override;
  void Play();
  void Stop();
  void Clear();
  bool isPlaying() const { return playing_; }
  int timesPlayed() const { return played_; }

 private:
  struct Piece {
    engine::Image* image = nullptr;
    engine::Vector2 start{0, 0}, velocity{0, 0};
    float spin = 0.f, delay = 0.f;
  };
  void Build();
  std::vector<Piece> pieces_;
  float elapsed_ = 0.f;
  bool playing_ = false;
  int played_ = 0;
};
