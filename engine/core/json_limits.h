#pragma once
// Limits on what the game reads: a file far larger or more deeply nested than any real one
// of its kind is a damaged (or hostile) file, refused before it can exhaust memory or the
// stack. A refused file is handled like one that does not parse.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Settings, saves, SDK settings and every other JSON file or asset read whole.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{16} << 20;
// Anything else read whole (fonts, sounds): no shipped file comes near it.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;
// Arrays and objects inside one another; the deepest shipped file uses five.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Empty when `text` is within the limits above; else what is wrong ("nested deeper than 64
// levels"). One pass without recursion; strings are skipped, so brackets inside them do not count.
std::string JsonLimitFault(std::string_view text);

// The value as compact JSON for a message, cut to `limit` characters ("..." at the end).
// Written without recursion and stopped once long enough, so a huge or deeply nested value
// costs no more than its first characters.
std::string DescribeJson(const nlohmann::json& v, std::size_t limit = 40);

}  // namespace engine
