#pragma once
// Calendar dates, day numbers and the date and time texts of the record files.
#include <cstdint>
#include <string>

namespace yomi {

struct Date {
  int year = 1899;
  int month = 12;
  int day = 30;
  friend bool operator==(const Date&, const Date&) = default;
};

// Day number counted from 1899-12-30 (day 0), the serial of the record files.
int32_t dayNumber(const Date& d);
Date dateFromDayNumber(int32_t n);
bool isValidDate(const Date& d);

std::string formatYYMMDD(const Date& d);     // "140113"
std::string formatYYDotMMDotDD(const Date& d);  // "14.01.13"
std::string formatMmmDdYy(const Date& d);    // "Jan.13.14", always 9 characters
std::string formatYYMM(const Date& d);       // "1401"
// "20:15:07"; seconds since midnight in, 24-hour clock.
std::string formatHhMmSs(int32_t secondsSinceMidnight);
const char* monthAbbrev(int month);          // "Jan" .. "Dec"

struct LocalTime {
  Date date;
  int32_t secondsSinceMidnight = 0;
};
// The system's local date and time of day.
LocalTime localNow();

}  // namespace yomi
