/*
 * Plays sounds and music on pooled AudioSource components attached to the singleton's object, and
 * tracks which are in use. Prepare takes a free source, resets it, applies clip, volume and pitch
 * and lists it as sound or music; PlaySound, PlayMusic and PlayCase then start it. Custom sources
 * take a separate path: they come from their own free list, are wrapped in a case and go back when
 * released. The lists hold Refs that can turn null when a source is destroyed, so loops check
 * Get() before use. All state is static and is emptied on engine reset.
 */
#include "kit/audio/audio_manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "kit/core/game_settings_prefs.h"
#include "kit/tween/tween_manager.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;

namespace {
constexpr const char* kAudioEnabled = "IsAudioEnabled";
constexpr const char* kMusicEnabled = "IsMusicEnabled";
constexpr const char* kVolume = "Volume";

// Headless runs play into the null device: the log is the only trace of what was heard.
// Windowed runs are heard, and keep their log for what matters.
void LogPlayed(const char* what, const AudioClip* clip, float volume, float pitch) {
  if (!engine::Application::isHeadless) return;
  // Formatted on the stack: sounds play during play frames, which should not allocate.
  char line[192];
  // A longer line is cut to 191 characters plus the terminator.
  std::snprintf(line, sizeof line, "[AudioManager]: play %s %s volume %g pitch %g", what, clip->name.c_str(),
                static_cast<double>(volume), static_cast<double>(pitch));
  engine::Debug::Log(line);
}

// The sources live on scene objects: when the engine resets (shutdown, tests) the lists go too.
void EnsureResetHook() {
  // Init and CreateSource both come through here, so sources made without Init are covered too;
  // the flag keeps the hook from being added twice.
  static bool hooked = false;
  if (hooked) return;
  engine::Engine::AddHook(engine::FramePhase::Reset, [] { AudioManager::Reset(); });
  hooked = true;
}

bool Contains(const std::vector<Ref<AudioSource>>& list, const AudioSource* source) {
  return std::find(list.begin(), list.end(), source) != list.end();
}
}  // namespace

void AudioManager::Init() {
  EnsureResetHook();
  engine::AudioDevice::Open();
  audioSources.reserve(kInitialSources * 2);
  activeSounds.reserve(kInitialSources * 2);
  activeMusic.reserve(kInitialSources * 2);
  // Counting from the current size makes a repeated Init only top the pool up.
  for (int i = static_cast<int>(audioSources.size()); i < kInitialSources; ++i) {
    if (AudioSource* s = CreateSource()) audioSources.push_back(s);
  }
}

bool AudioManager::IsAudioEnabled() { return GameSettingsPrefs::GetBool(kAudioEnabled, true); }
void AudioManager::SetIsAudioEnabled(bool value) { GameSettingsPrefs::SetBool(kAudioEnabled, value); }
bool AudioManager::IsMusicEnabled() { return GameSettingsPrefs::GetBool(kMusicEnabled, true); }
float AudioManager::Volume() { return GameSettingsPrefs::GetFloat(kVolume, 1.f); }

void AudioManager::SetIsMusicEnabled(bool value) {
  GameSettingsPrefs::SetBool(kMusicEnabled, value);
  // Turning music on while it plays must not start a second copy over the first.
  ReleaseMusic();
  // With no music asked for yet the clip is null, and PlayMusic only logs a warning.
  if (value) PlayMusic(curMusicClip.Get(), 1.f);
}

void AudioManager::SetVolume(float value) {
  GameSettingsPrefs::SetFloat(kVolume, value);
  SetVolumeForAudioSources(value);
}

AudioSource* AudioManager::CreateSource() {
  EnsureResetHook();
  AudioManager* host = Instance();
  if (!host) return nullptr;
  AudioSource* s = host->gameObject()->AddComponent<AudioSource>();
  SetSourceDefaultSettings(s, AudioType::Sound);
  return s;
}

AudioSource* AudioManager::GetAudioSource() {
  // Music that is listed but not playing still owns its source and is passed over. Custom sources
  // are not in this pool, so they are not handed out here.
  for (const Ref<AudioSource>& ref : audioSources)
    if (AudioSource* s = ref.Get(); s && !s->isPlaying() && !Contains(activeMusic, s)) return s;
  AudioSource* s = CreateSource();
  if (s) audioSources.push_back(s);
  return s;
}

// Clears what the last user left on a source, so a reused one starts like a new one. Only looping
// depends on the type. The volume becomes the plain player setting, so any factor must be applied
// after this call.
void AudioManager::SetSourceDefaultSettings(AudioSource* source, AudioType type) {
  if (!source) return;
  if (type == AudioType::Music) source->set_loop(true);
  else if (type == AudioType::Sound) source->set_loop(false);
  source->set_clip(nullptr);
  source->set_volume(Volume());
  source->set_pitch(1.f);
  source->set_spatialBlend(0.f);
  source->set_mute(false);
  source->playOnAwake = false;
}

AudioSource* AudioManager::Prepare(AudioType type, AudioClip* clip, float volumePercentage, float pitch) {
  AudioSource* s = GetAudioSource();
  if (!s) return nullptr;
  SetSourceDefaultSettings(s, type);
  s->set_clip(clip);
  // A player volume of 0.5 with a factor of 0.8 gives 0.4.
  s->set_volume(Volume() * volumePercentage);
  s->set_pitch(pitch);
  // A source that last played the other kind leaves that list: releasing sounds must not
  // stop the music now playing on it.
  auto& active = type == AudioType::Music ? activeMusic : activeSounds;
  Remove(type == AudioType::Music ? activeSounds : activeMusic, s);
  // A reused sound source may still be listed from its last clip; the check keeps it to one entry.
  if (!Contains(active, s)) active.push_back(s);
  if (clip) LogPlayed(type == AudioType::Music ? "music" : "sound", clip, s->volume(), s->pitch());
  return s;
}

AudioSource* AudioManager::PlaySound(AudioClip* clip, float volumePercentage, float pitch) {
  if (!IsAudioEnabled()) return nullptr;
  if (!clip) engine::Debug::LogWarning("[AudioManager]: Audio clip is null");
  AudioSource* s = Prepare(AudioType::Sound, clip, volumePercentage, pitch);
  if (s) s->Play();
  return s;
}

void AudioManager::PlayMusic(AudioClip* clip, float volumePercentage) {
  if (!clip) {
    engine::Debug::LogWarning("Music is null.");
    return;
  }
  // Remembered before the enabled check, so music asked for while audio is off can still be
  // started later by SetIsMusicEnabled(true).
  curMusicClip = clip;
  musicVolumePercentage = volumePercentage;
  if (!IsAudioEnabled()) return;
  if (AudioSource* s = Prepare(AudioType::Music, clip, volumePercentage, 1.f)) s->Play();
}

std::shared_ptr<AudioCase> AudioManager::PlaySmartSound(AudioClip* clip, float volumePercentage, float pitch) {
  if (!IsAudioEnabled()) return nullptr;
  if (!clip) engine::Debug::LogWarning("[AudioManager]: Audio clip is null");
  return PlayCase(AudioType::Sound, clip, volumePercentage, pitch);
}

std::shared_ptr<AudioCase> AudioManager::PlaySmartMusic(AudioClip* clip, float volumePercentage, float pitch) {
  if (!IsMusicEnabled()) return nullptr;
  if (!clip) engine::Debug::LogError("[AudioManager]: Audio clip is null");
  return PlayCase(AudioType::Music, clip, volumePercentage, pitch);
}

std::shared_ptr<AudioCase> AudioManager::PlayCase(AudioType type, AudioClip* clip, float volumePercentage,
                                                  float pitch) {
  AudioSource* s = Prepare(type, clip, volumePercentage, pitch);
  if (!s) return nullptr;
  // The case must be owned by a shared_ptr, because its end timer uses weak_from_this. The
  // callback is read only when the timer fires, so the caller can still attach one with OnComplete
  // after this returns.
  auto audioCase = std::make_shared<AudioCase>(s, type);
  audioCase->Play();
  return audioCase;
}

std::shared_ptr<AudioCaseCustom> AudioManager::GetCustomSource(bool autoRelease, AudioType sourceType) {
  AudioSource* s = nullptr;
  // Entries whose source is gone are discarded until a live one turns up; a new source is made
  // only when none is left.
  while (!customSources.empty() && !s) {
    s = customSources.front().Get();
    customSources.erase(customSources.begin());
  }
  if (!s) s = CreateSource();
  if (!s) return nullptr;
  SetSourceDefaultSettings(s, sourceType);
  auto audioCase = std::make_shared<AudioCaseCustom>(s, sourceType, autoRelease);
  // The list shares ownership, so the case lives until it is released even if the caller drops its
  // pointer.
  activeCustomSourcesCases.push_back(audioCase);
  return audioCase;
}

void AudioManager::ReleaseCustomSource(const AudioCaseCustom& audioCase, float fadeTime) {
  Ref<AudioSource> source = audioCase.source;
  // Captures the source, not the case reference, because the case may be destroyed before a fade
  // ends.
  auto release = [source] {
    // Looked up again: the case may have been released while its source faded.
    auto found = std::find_if(activeCustomSourcesCases.begin(), activeCustomSourcesCases.end(),
                              [&](const auto& c) { return c->source == source; });
    if (found != activeCustomSourcesCases.end()) ReturnCustomSource(found);
  };
  if (fadeTime > 0.f) FadeOutThen(source.Get(), fadeTime, release);
  else release();
}

void AudioManager::ReturnCustomSource(std::vector<std::shared_ptr<AudioCaseCustom>>::iterator it) {
  // A case whose source is gone is just dropped, with nothing put back on the free list. The
  // iterator is invalid after this call.
  if (AudioSource* s = (*it)->source.Get()) {
    s->Stop();
    s->set_clip(nullptr);
    customSources.push_back(s);
  }
  activeCustomSourcesCases.erase(it);
}

void AudioManager::FadeOutThen(AudioSource* source, float fadeTime, std::function<void()> then) {
  // Without a source there is nothing to fade, but the follow-up still runs, at once, so list
  // entries get cleaned up.
  if (!source) return then();
  MDOVolume(source, 0.f, fadeTime)->OnComplete(std::move(then));
}

void AudioManager::Stop(std::vector<Ref<AudioSource>>& list, AudioSource* source, float fadeTime) {
  if (!source) return;
  Ref<AudioSource> ref = source;
  // With a fade this runs after Stop has returned. The list is captured by reference, which holds
  // because callers pass static members; the source is kept as a Ref so its loss during the fade
  // can be noticed.
  auto stop = [&list, ref] {
    if (AudioSource* s = ref.Get()) {
      s->Stop();
      s->set_clip(nullptr);
    }
    // If the source is gone this passes null, and Remove still clears out the dead entries.
    Remove(list, ref.Get());
  };
  if (fadeTime > 0.f) FadeOutThen(source, fadeTime, stop);
  else stop();
}

void AudioManager::StopSound(AudioSource* source, float fadeTime) { Stop(activeSounds, source, fadeTime); }
void AudioManager::StopMusic(AudioSource* source, float fadeTime) { Stop(activeMusic, source, fadeTime); }

void AudioManager::StopStream(const AudioCase& audioCase, float fadeTime) {
  // Must be tested before the type: a custom case also has type Music or Sound, but its source is
  // in neither active list and has to go back to the custom free list.
  if (auto* custom = dynamic_cast<const AudioCaseCustom*>(&audioCase)) return ReleaseCustomSource(*custom, fadeTime);
  if (audioCase.type == AudioType::Music) StopMusic(audioCase.source.Get(), fadeTime);
  else StopSound(audioCase.source.Get(), fadeTime);
}

void AudioManager::Remove(std::vector<Ref<AudioSource>>& list, AudioSource* source) {
  // Drops dead entries along with the requested source, so each removal also tidies the list.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<AudioSource>& r) { return r == source || !r; }),
             list.end());
}

void AudioManager::ReleaseAll(std::vector<Ref<AudioSource>>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (AudioSource* s = it->Get()) {
      s->Stop();
      s->set_clip(nullptr);
    }
  }
  // Only the active list is emptied; the sources stay in audioSources and can be picked again.
  list.clear();
}

void AudioManager::ReleaseMusic() { ReleaseAll(activeMusic); }
void AudioManager::ReleaseSounds() { ReleaseAll(activeSounds); }

void AudioManager::ReleaseCustomStreams() {
  // Runs backwards because ReturnCustomSource erases the entry: with three cases it visits 2, 1,
  // 0, and an erase does not shift those still to come. Testing before the decrement ends the loop
  // at zero without the unsigned index wrapping into the body.
  for (std::size_t i = activeCustomSourcesCases.size(); i-- > 0;)
    if (activeCustomSourcesCases[i]->autoRelease) ReturnCustomSource(activeCustomSourcesCases.begin() + i);
}

void AudioManager::ReleaseStreams() {
  ReleaseMusic();
  ReleaseSounds();
  ReleaseCustomStreams();
}

void AudioManager::SetVolumeForAudioSources(float volume) {
  for (auto* list : {&activeSounds, &activeMusic})
    for (const Ref<AudioSource>& r : *list)
      if (AudioSource* s = r.Get()) s->set_volume(volume);
  for (const auto& c : activeCustomSourcesCases)
    if (AudioSource* s = c->source.Get()) s->set_volume(volume);
}

// Forgets the sources without stopping or destroying them. With the pool empty, the next Init
// makes a full set again.
void AudioManager::Reset() {
  audioSources.clear();
  activeSounds.clear();
  activeMusic.clear();
  customSources.clear();
  activeCustomSourcesCases.clear();
  curMusicClip.Reset();
  musicVolumePercentage = 1.f;
}
