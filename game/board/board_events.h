#pragma once
// What happens to a car on the board, told to whoever listens: the game's sound and
// vibration, the emoji bubbles, the level flow and the defeat page react to it. The board
// calls none of them itself, so it includes nothing of the pages or the flow's screens.
//
// A listener is a class in its own folder, registered once in its source file:
//
//   class MyListener : public BoardListener { void OnCarEvent(MovableController&, CarEvent) override; };
//   UNPARK_BOARD_LISTENER(MyListener);
//
// Listeners are told in the order of their names, each event where it happens (in the
// middle of the car's physics step), so a listener must not destroy the car.
class MovableController;

enum class CarEvent {
  Started,        // a swipe set it moving
  HitCar,         // it bumped into another car and bounces back (its hit particle plays next)
  HitObstacle,    // it bumped into an obstacle and bounces back
  Bumped,         // a moving car ran into it where it stands: it wobbles
  HitPedestrian,  // it ran the pedestrian over: the level is lost
  LeftLot,        // it reached a road and drives off the lot
  OnTheRoad,      // it follows the roads towards the exit (told once per car)
  Waiting,        // another leaving car is close ahead: it honks and waits
  Finished,       // it left by the exit barrier
};

class BoardListener {
 public:
  virtual ~BoardListener() = default;
  virtual void OnCarEvent(MovableController& car, CarEvent event) = 0;
};

class BoardEvents {
 public:
  // Kept for the whole process, like the object templates; `name` orders the listeners.
  struct Registrar {
    Registrar(const char* name, BoardListener& listener);
  };
  static void Tell(MovableController& car, CarEvent event);
};

#define UNPARK_BOARD_LISTENER(Type)        \
  static Type unparkBoardListener_##Type; \
  static const BoardEvents::Registrar unparkBoardListenerRegistrar_##Type { #Type, unparkBoardListener_##Type }
