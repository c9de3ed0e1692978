#pragma once
// The texts the pages show, looked up by term in the player's language.
#include <string>
#include <string_view>

// The text of `term`; the term itself when no table knows it.
std::string PageTerm(std::string_view term);
