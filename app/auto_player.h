#pragma once
// A bot that plays the board through the real input path: every `interval` seconds it
// picks a car with a free way off the board and swipes it (press on the car's screen
// point, drag, release). After a win it taps the level-complete page's next-level button,
// after a defeat the defeat page's plain retry, so a run plays level after level. Used by
// `--autoplay` for screenshots, soak runs and checks.
#include <vector>

#include "data/board_placement.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

class MovableController;

class AutoPlayer : public engine::MonoBehaviour {
 public:
  float interval = 0.6f;
  int swipes = 0;
  int taps = 0;  // taps on page buttons
  void Start() override;

 private:
  engine::Routine Play();
  void MarkBlocked(Vector2Int size, Vector2Int pos, int angle);
  bool Blocked(int x, int y) const;
  // +1 or -1 along the car's axis when that way off the board is free, 0 when neither is.
  int FreeWay(const MovableController& car) const;

  // Cells taken by obstacles and cars, row-major over the board; kept between swipes so
  // a soak run allocates nothing once it has seen its largest board.
  std::vector<unsigned char> blocked_;
  Vector2Int board_{0, 0};
  // Taps the open result page's button to go on; false when no result page is open.
  bool TapPageButton();
};
