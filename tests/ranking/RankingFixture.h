#pragma once
// Small ranking files and user values built from plain values.
#include <array>
#include <string>
#include <vector>

#include "common/Cp932.h"
#include "common/Points.h"
#include "ranking/Ranking.h"

namespace rankfix {

struct Person {
  std::string name, points, level;
  std::array<std::string, 4> times;   // "999" = none
  std::array<std::string, 4> levels;
};

// The overall section in the given order; each category section sorted by the
// caller's order of `categoryOrder` (indices into people), fastest first.
inline std::string csv(const std::string& header, const std::vector<Person>& people,
                       const std::array<std::vector<int>, 4>& categoryOrder) {
  std::string s = header + "\r\n";
  for (const Person& p : people) s += p.name + "," + p.points + "," + p.level + "\r\n";
  s += "--\r\n";
  for (size_t k = 0; k < 4; ++k) {
    for (int i : categoryOrder[k]) {
      const Person& p = people[static_cast<size_t>(i)];
      s += p.name + "," + p.times[k] + "," + p.levels[k] + "\r\n";
    }
    s += "--\r\n";
  }
  return yomi::toCp932Lossy(s);
}

// User values straight from times (999 = none).
inline yomi::UserValues user(std::array<float, 4> cur, std::array<float, 4> kanou) {
  yomi::UserValues u;
  u.CurTime = cur;
  u.KanouTime = kanou;
  for (size_t k = 0; k < 4; ++k) {
    u.CurPts[k] = yomi::categoryPoints(static_cast<int>(k), cur[k]);
    u.KanouPts[k] = yomi::categoryPoints(static_cast<int>(k), kanou[k]);
    u.CurPoint += u.CurPts[k];
    u.KanouPoint += u.KanouPts[k];
  }
  return u;
}

// Four people: A fastest everywhere, B and C tied, D without records in
// categories 2 and 3.
inline std::vector<Person> fourPeople() {
  return {
      {"Aoi", "900000", "XA", {"35.000", "40.000", "50.000", "60.000"}, {"XA", "XC", "XH", "SC"}},
      {"Ben", "800000", "XB", {"50.000", "55.500", "60.000", "70.000"}, {"XH", "XJ", "SC", "SH"}},
      {"Cho", "800000", "XB", {"50.000", "57.000", "61.000", "71.000"}, {"XH", "SS", "SB", "SG"}},
      {"Dan", "100000", "-", {"90.000", "100.000", "999", "999"}, {"B", "E", "-", "-"}},
  };
}
inline std::array<std::vector<int>, 4> fourOrder() { return {{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}}}; }

}  // namespace rankfix
