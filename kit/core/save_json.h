#pragma once
// The JSON flavour of saved objects: members keep the order they were written in.
// Declarations only, so headers that name it do not pull in the parser.
#include <nlohmann/json_fwd.hpp>

using SaveJson = nlohmann::ordered_json;
