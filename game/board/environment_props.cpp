/*
 * Scenery that answers taps, with a sign and a light that also stir by themselves. Awake fetches
 * the animator and stamps the timers; Update and Tap compare the clock with these stamps before
 * sending a trigger. Without an Animator the state still advances, but no trigger is sent.
 */
#include "game/board/environment_props.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/tween/tween.h"

using namespace engine;

void ArrowSign::Awake() {
  animator_ = GetComponent<Animator>();
  lastTime = lastTimeBottomArrows = Time::time;
}

void ArrowSign::Update() {
  if (Time::time - lastTimeBottomArrows < 30.0) return;
  // Stamped before the draw, so a failed draw also waits another 30 seconds. The two draws leave
  // about a one in four chance for each trigger.
  lastTimeBottomArrows = Time::time;
  if (Random::value() > 0.5f || !animator_) return;
  animator_->SetTrigger(Random::value() <= 0.5f ? "Middle Arrow Trigger" : "Bottom Arrow Trigger");
}

void ArrowSign::Tap() {
  const double pause = (arrowState == 0 || arrowState == 3) ? 2.0 : 1.0;
  if (Time::time - lastTime < pause) return;
  lastTime = Time::time;
  if (animator_) animator_->SetTrigger(kTopTriggers[arrowState]);
  // Wraps from 3 to 0, which keeps the index inside kTopTriggers.
  arrowState = (arrowState + 1) % 4;
}

void BuildingSign::Awake() { animator_ = GetComponent<Animator>(); }

void BuildingSign::Tap() {
  if (hasFallen) return;
  hasFallen = true;
  if (animator_) animator_->SetTrigger("Has Fallen Trigger");
}

void TrafficLight::Awake() {
  animator_ = GetComponent<Animator>();
  lastTimeLightFlicked = lastTimeSlightRotation = lastTimeTap = Time::time;
}

void TrafficLight::Flicker(int light) {
  GameObject* on = lights[light];
  GameObject* off = greyLights[light];
  if (on) on->SetActive(false);
  if (off) off->SetActive(true);
  // Held as Refs because the lamps may be destroyed during the second before the callback.
  Ref<GameObject> onRef(on), offRef(off);
  Tween::DelayedCall(1.f, [onRef, offRef] {
    if (GameObject* g = onRef.Get()) g->SetActive(true);
    if (GameObject* g = offRef.Get()) g->SetActive(false);
  });
}

void TrafficLight::Update() {
  const double now = Time::time;
  if (now - lastTimeLightFlicked >= 5.0) {
    lastTimeLightFlicked = now;
    if (Random::value() <= 0.5f) {
      int light = 2;
      // Two separate draws: light 0 comes up about 34% of the time, light 1 about 44% and light 2
      // about 22%.
      if (Random::value() > 0.66f) {
        light = 0;
      } else if (Random::value() > 0.33f) {
        light = 1;
      }
      Flicker(light);
    }
  }
  // A recent tap delays the idle turn without restarting its ten seconds.
  if (now - lastTimeSlightRotation >= 10.0 && now - lastTimeTap >= 2.0) {
    lastTimeSlightRotation = now;
    if (Random::value() <= 0.5f && animator_) animator_->SetTrigger("Slight Rotation Trigger");
  }
}

void TrafficLight::Tap() {
  if (Time::time - lastTimeTap < 2.0) return;
  lastTimeTap = Time::time;
  if (animator_) animator_->SetTrigger("Tap Rotation Trigger");
}
