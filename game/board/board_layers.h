#pragma once
// The physics layers of the board: cars, obstacles and tappable props, and which of them
// meet. The pointer ray looks for cars on kCar and for props on kProp.
struct BoardLayers {
  static constexpr int kCar = 8;
  static constexpr int kObstacle = 9;
  static constexpr int kProp = 13;
  // Names the layers and sets the collision matrix (props are only tapped; standing
  // obstacles never meet each other).
  static void SetUp();
};
