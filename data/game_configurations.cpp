/*
 * Reads the board's speed values and the list of wobble stages from JSON, keeping the stages in
 * file order.
 */
#include "data/game_configurations.h"

#include "data/asset_reader.h"

std::unique_ptr<GameConfigurations> GameConfigurations::FromJson(const nlohmann::json& j, const std::string& file) {
  auto c = std::make_unique<GameConfigurations>();
  AssetReader r(j, file);
  r.Required("maxSpeed", c->maxSpeed).Required("acceleration", c->acceleration);
  r.Each("collisionData", [&](AssetReader& e, std::size_t) {
    ::CollisionData stage;
    // Ease kinds run from 0 to 30, so 31 is already out of range.
    e.InRange("easeFunction", stage.easeFunction, 0, ::CollisionData::kEaseTypes - 1)
        .Required("duration", stage.duration)
        .Required("offset", stage.offset);
    c->collisionData.push_back(stage);
  });
  return r.Finish(std::move(c));
}
