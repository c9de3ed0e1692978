#pragma once
// The days off that are not plain weekends and the weekend days that are working days, as
// "yyyy-MM-dd" dates, from the kit asset "OrvexAndroid/RealNameCalendar" ({"holidays":
// [...], "workingWeekends": [...]}); a new year is added there as data. A year without
// entries counts its weekends only. An entry that is not a real date is reported naming
// the file and the field, and skipped.
#include <string>
#include <vector>

struct PlayTimeCalendar {
  std::vector<std::string> holidays;
  std::vector<std::string> workingWeekends;

  static PlayTimeCalendar Load();
};
