#pragma once
// Dates and times as stored in the settings: one fixed text form, independent of the
// device's language, to the second ("MM/dd/yyyy HH:mm:ss", UTC wall-clock time).
#include <chrono>
#include <string>
#include <string_view>

using DateTime = std::chrono::system_clock::time_point;

// "03/07/2024 18:05:09"; fractions of a second are dropped.
std::string DateTimeToText(DateTime value);
// Reads the stored form, and also "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss[Z]" and
// either date without a time. Throws std::invalid_argument for any other text.
DateTime ParseDateTime(std::string_view text);
