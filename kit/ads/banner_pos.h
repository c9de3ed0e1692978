#pragma once
// The screen edge a banner sits at; its name ("Bottom", "Top") is what reaches the SDK.
#include <cstdint>

enum class BannerPos : std::int32_t { Bottom = 0, Top = 1 };

inline const char* BannerPosName(BannerPos pos) { return pos == BannerPos::Top ? "Top" : "Bottom"; }
