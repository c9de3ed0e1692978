/*
 * Builds the game's sound table from its JSON asset and picks music at random. FromJson creates a
 * default object, lets an AssetReader fill in the clip paths, the music list and the two vibration
 * lengths, and hands it to Finish, which decides what the caller gets. GetRandomMusic then picks
 * from the loaded list without changing it.
 */
#include "data/audio_config.h"

#include "data/asset_reader.h"
#include "engine/core/random.h"

const std::string* AudioConfig::GetRandomMusic() const {
  if (musicAudioClips.empty()) return nullptr;
  // Range gets the size itself as its upper end and must leave it out: with 3 clips the index is
  // 0, 1 or 2. The pointer refers into musicAudioClips, so it is good only while this config lives
  // and the list is unchanged.
  return &musicAudioClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(musicAudioClips.size())))];
}

std::unique_ptr<AudioConfig> AudioConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  using A = AudioConfig;
  using F = AssetReader::Field<A, std::string>;
  // A new single clip needs both a member in the header and a row here, or it stays empty.
  static constexpr F kClips[] = {{"buttonSound", &A::buttonSound},
                                 {"finishAudioClip", &A::finishAudioClip},
                                 {"obstacleHitAudioClip", &A::obstacleHitAudioClip},
                                 {"drivingAwayAudioClip", &A::drivingAwayAudioClip},
                                 {"finalCoinCollectClip", &A::finalCoinCollectClip},
                                 {"bounceSpawnAudioClip", &A::bounceSpawnAudioClip},
                                 {"bounceHideAudioClip", &A::bounceHideAudioClip},
                                 {"hornShort", &A::hornShort},
                                 {"hornLong", &A::hornLong},
                                 {"success", &A::success},
                                 {"percentage", &A::percentage},
                                 {"coin", &A::coin},
                                 {"blood", &A::blood},
                                 {"fail", &A::fail},
                                 {"storeEnter", &A::storeEnter},
                                 {"storeOut", &A::storeOut},
                                 {"skin", &A::skin},
                                 {"skinButton", &A::skinButton},
                                 {"randomResult", &A::randomResult}};
  auto c = std::make_unique<A>();
  AssetReader r(j, file);
  r.Fields(*c, kClips, true)
      .Required("musicAudioClips", c->musicAudioClips)
      .Required("shortVibration", c->shortVibration)
      .Required("longVibration", c->longVibration);
  return r.Finish(std::move(c));
}
