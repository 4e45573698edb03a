/*
 * Converts between calendar dates and day numbers counted from 1899-12-30, checks a date by a
 * round trip through that conversion, and formats dates and times of day as the two-digit texts of
 * the record files; localNow reads the system clock through localtime_r.
 */
#include "common/DateTime.h"

#include <cstdio>
#include <ctime>

namespace yomi {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counting March as the first month puts February 29 at the end of the shifted year, with
  // January and February in the previous one. Trace for 1970-01-01: y=1969, era 4, yoe 369, doy
  // 306, doe 135080, and 4*146097+135080-719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

Date civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, so mp 10 and 11 are January and February of the next civil year,
  // which the return adds back.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return Date{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t kEpochOffset = 25569;  // 1970-01-01 is day 25569 from 1899-12-30

std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", ((v % 100) + 100) % 100);
  return b;
}
}  // namespace

int32_t dayNumber(const Date& d) {
  return static_cast<int32_t>(daysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) +
                              kEpochOffset);
}

Date dateFromDayNumber(int32_t n) { return civilFromDays(static_cast<int64_t>(n) - kEpochOffset); }

bool isValidDate(const Date& d) {
  if (d.month < 1 || d.month > 12 || d.day < 1) return false;
  // The round trip rejects a day past the month's end: 2023-02-29 comes back as 2023-03-01 and
  // compares unequal.
  return dateFromDayNumber(dayNumber(d)) == d;
}

const char* monthAbbrev(int month) {
  static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? names[month - 1] : "???";
}

std::string formatYYMMDD(const Date& d) { return two(d.year) + two(d.month) + two(d.day); }
std::string formatYYDotMMDotDD(const Date& d) { return two(d.year) + "." + two(d.month) + "." + two(d.day); }
std::string formatMmmDdYy(const Date& d) {
  return std::string(monthAbbrev(d.month)) + "." + two(d.day) + "." + two(d.year);
}
std::string formatYYMM(const Date& d) { return two(d.year) + two(d.month); }

std::string formatHhMmSs(int32_t s) {
  // Wraps into one day first: -1 gives 23:59:59.
  s = ((s % 86400) + 86400) % 86400;
  return two(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
}

LocalTime localNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalTime lt;
  lt.date = Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  lt.secondsSinceMidnight = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
  return lt;
}

}  // namespace yomi
