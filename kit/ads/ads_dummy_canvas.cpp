/*
 * Registers the overlay template on first use and instantiates it, with its reward callback
 * leading back to the dummy handler.
 */
#include "kit/ads/ads_dummy_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "kit/ads/ads_dummy_handler.h"

void AdsDummyCanvas::RegisterTemplate() {
  if (engine::Resources::LoadPrefab(kTemplate)) return;
  engine::Resources::RegisterTemplate(kTemplate, [](engine::GameObject& root) {
    AdOverlayCanvas* overlay = BuildAdOverlayCanvas(root, "Dummy");
    overlay->onRewardWatched = [] {
      // Looked up when the video is claimed, not when the template is built; a null instance means
      // no reward runs.
      if (AdsDummyHandler* h = AdsDummyHandler::Instance()) h->OnRewardVideoWatched();
    };
  });
}

AdOverlayCanvas* AdsDummyCanvas::Create() {
  RegisterTemplate();
  engine::GameObject* go = engine::Instantiate(engine::Resources::LoadPrefab(kTemplate));
  return go ? go->GetComponent<AdOverlayCanvas>() : nullptr;
}
