#pragma once
// Where the pages lead into screens that other modules own: the shop and the present
// page's gift draw. Until the shop is built it is a "coming soon" card (template
// kStorePlaceholder); the gift draw only counts.
class AdConfigFields;

namespace page_links {
inline constexpr const char* kStorePlaceholder = "UI/Pages/StorePlaceholder";
void OpenStore();
bool IsStoreCanvasEnabled();
void CloseStoreButton();
// The present page: whether it grants its drawn skin without a video, and the draw of a
// random locked skin for the gift.
inline bool isNoADReward = false;
void ConfirmUnlockSkin();

// What a result page does first: close the settings and sign-in pages and the shop, so
// nothing of them stays over the result.
void CloseMetaScreens();

// The ad placements (keys and scene ids); the built-in names when the assets are missing.
const AdConfigFields& AdKeys();
const AdConfigFields& AdScenes();

inline int storeOpens = 0;
inline int skinDraws = 0;
void Reset();
}  // namespace page_links
