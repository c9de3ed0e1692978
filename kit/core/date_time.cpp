/*
 * Converts between time points and their stored text, without any time-zone shift. Writing has one
 * form; reading tries several patterns in turn, and the first that covers the whole text wins. The
 * fields are then checked against the calendar before a time point is built from them.
 */
#include "kit/core/date_time.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {
// The day's upper limit is left to ok(), which knows month lengths and leap years: 02/29/2024
// passes, 02/29/2023 does not.
bool Valid(int y, int mo, int d, int h, int mi, int s) {
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  using namespace std::chrono;
  return year_month_day{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}}.ok();
}

// Scans `format` (ending in %n) over the whole text: every field read, nothing left over.
template <class... Fields>
bool Scan(const std::string& text, const char* format, Fields*... fields) {
  // sscanf does not count %n in its result, so -1 stays when matching stops early. For
  // "2024-03-07T18:05:09Z" the pattern without Z reads all six fields but uses 19 of 20
  // characters, so it is refused and the next pattern matches.
  int used = -1;
  const int got = std::sscanf(text.c_str(), format, fields..., &used);
  return got == static_cast<int>(sizeof...(Fields)) && used == static_cast<int>(text.size());
}
}  // namespace

std::string DateTimeToText(DateTime value) {
  using namespace std::chrono;
  // floor, unlike a cast, rounds down before 1970 too: half a second before the epoch gives
  // 12/31/1969 23:59:59, never a negative time of day.
  const auto secs = floor<seconds>(value);
  const auto days = floor<std::chrono::days>(secs);
  const year_month_day ymd{days};
  const hh_mm_ss<seconds> hms{secs - days};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
  return buf;
}

DateTime ParseDateTime(std::string_view view) {
  const std::string text(view);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  bool ok = Scan(text, "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &s) ||
            Scan(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s) ||
            Scan(text, "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s) ||
            Scan(text, "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &y, &mo, &d, &h, &mi, &s);
  if (!ok) {
    // A date alone means midnight, whatever the failed scans above left in the time fields.
    h = mi = s = 0;
    ok = Scan(text, "%2d/%2d/%4d%n", &mo, &d, &y) ||
         Scan(text, "%4d-%2d-%2d%n", &y, &mo, &d);
  }
  if (!ok || !Valid(y, mo, d, h, mi, s))
    throw std::invalid_argument("String '" + text + "' was not recognized as a valid DateTime.");
  using namespace std::chrono;
  const sys_days days{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
  return DateTime{days + hours{h} + minutes{mi} + seconds{s}};
}
