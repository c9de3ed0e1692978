#pragma once
// The ears of the scene, usually on the main camera: 3D sounds are placed relative to the
// first live listener (without one, the listener sits at the origin facing +Z).
// `volume` is the master volume of everything played.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  ~AudioListener() override;
  static float volume();
  static void set_volume(float value);  // clamped to [0, 1]
  // The listener 3D sounds are heard from; nullptr when none is live.
  static AudioListener* Current();

 protected:
  void Internal_SetLive(bool live) override;
};

}  // namespace engine
