#pragma once
// Screenshots and benchmark pictures as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Encodes RGBA8 pixels (top row first) as a PNG file, atomically; false (logged with the
// path) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
