#pragma once
// Screenshots and benchmark pictures as PNG or JPEG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Encodes RGBA8 pixels (top row first) as a PNG file, atomically; false (logged with the
// path) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// The same as a JPEG file (quality 90; alpha dropped).
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// JPEG for a name ending in .jpg or .jpeg (any case), PNG otherwise.
bool WriteImage(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
bool IsJpegName(const std::string& path);
// A name WriteImage knows by its ending: .png, .jpg or .jpeg (any case).
bool IsImageName(const std::string& path);

}  // namespace engine
