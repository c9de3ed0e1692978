/*
 * Reads a kind's optional editor picture fields and finds a movable kind's template through a
 * replaceable lookup.
 */
#include "data/kinds.h"

#include "data/asset_reader.h"
#include "engine/core/static_resets.h"

UNPARK_STATIC_RESET(MovableObject, &MovableObject::Reset);

std::function<const engine::Prefab*(int index)> MovableObject::templateLookup;

void EditorTexture::Read(AssetReader& r) {
  r.Optional("texture", texture)
      .Optional("horizontalOffset", horizontalOffset)
      .Optional("verticalOffset", verticalOffset);
}

const engine::Prefab* MovableObject::MovableTemplate() const {
  // Calling an empty std::function would throw, so an unset lookup answers nullptr.
  return templateLookup ? templateLookup(index) : nullptr;
}
