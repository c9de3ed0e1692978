#pragma once
// Calendar dates and local wall-clock times as the play-time rules read them, without a
// time zone: the device's local date and hour decide.
#include <optional>
#include <string>
#include <string_view>

struct CivilDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const CivilDate&) const = default;
};

struct LocalDateTime {
  CivilDate date;
  int hour = 0, minute = 0, second = 0;
};

// A day that exists in the proleptic Gregorian calendar (30 February does not).
bool IsRealDate(int year, int month, int day);
// 0 Sunday, 1 Monday, ... 6 Saturday.
int DayOfWeek(const CivilDate& date);
// "yyyy-MM-dd".
std::string DateText(const CivilDate& date);
// The date of "yyyy-MM-dd"; nullopt for any other text or a day that does not exist.
std::optional<CivilDate> ParseDateText(std::string_view text);
// The device's local date and time now.
LocalDateTime DeviceLocalNow();
