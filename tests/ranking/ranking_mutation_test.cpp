// Damaged ranking files: deterministic mutations and truncations of a valid
// file, and random bytes. Whatever the bytes, the reader gives the documented
// shape: every table holds exactly one reachable and one current row, the
// overall table N + 2 rows, a category table at most N + 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ranking/Ranking.h"
#include "ranking/RankingList.h"
#include "ranking/RankingMemo.h"
#include "ranking/RankingFixture.h"
#include "TestRandom.h"

using namespace yomi;

namespace {

// k: the category whose list is built (all four tables are checked).
void checkShape(const std::string& bytes, const UserValues& u, int listed) {
  // Parsing must never throw or stop for any byte string.
  RankingData d = parseRanking(bytes, u);
  ASSERT_GE(d.Sankasha, 0);
  // Every participant plus the user's reachable and current rows.
  ASSERT_EQ(d.SougouRank.size(), static_cast<size_t>(d.Sankasha) + 2);
  // A table is in shape when it has exactly one reachable row and exactly one current row,
  // whatever else it holds.
  const auto oneEach = [](const std::vector<RankRow>& rows) {
    int ka = 0, cu = 0;
    for (const RankRow& r : rows) {
      ka += r.kind == RowKind::Kanou;
      cu += r.kind == RowKind::Current;
    }
    return ka == 1 && cu == 1;
  };
  ASSERT_TRUE(oneEach(d.SougouRank));
  const RankList l1 = buildOverallList(d, u);
  ASSERT_EQ(l1.items.size(), d.SougouRank.size());
  // A category table may lack rows but never has more than the overall table. Only the `listed`
  // category gets a list built, which keeps each file's run short.
  for (int k = 0; k < 4; ++k) {
    const auto& rows = d.ModeRank[static_cast<size_t>(k)];
    ASSERT_LE(rows.size(), static_cast<size_t>(d.Sankasha) + 2);
    if (k != listed) continue;
    const RankList l = buildModeList(d, k, u);
    int counted = 0;
    for (int c : l.counts.c) counted += c;
    // The level counts must not add up to more than the number of participants.
    ASSERT_LE(counted, d.Sankasha);
    // With N participants, a row behind all of them ranks N + 1, so no rank may fall outside 1..N
    // + 1.
    for (int r : l.ranks) ASSERT_TRUE(r >= 1 && r <= d.Sankasha + 1);
    const CategoryStats& s = d.stats[static_cast<size_t>(k)];
    (void)timeValueText(40, true, true, s);
    ASSERT_TRUE(s.count == 0 || (std::isfinite(s.SpeedAvg) && std::isfinite(s.SpeedSD)));
  }
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(oneEach(d.ModeRank[static_cast<size_t>(k)]));
  // The memo line reads every category, so it is made for one file in four.
  if (listed == 0) (void)memoLine(d, u, RowKind::Current);
  (void)rankingCaption(d);
}

}  // namespace

TEST(RankingMutation, MutatedTruncatedAndRandomFiles) {
  auto people = rankfix::fourPeople();
  // A fifth person adds a record of "999" (none), "12.5" with no padding, "x", which is no time at
  // all, and a level "ZS" that has no bar. The category 3 order lists only the first person.
  people.push_back({"山田", "1000", "ZC", {"9.000", "999", "12.5", "x"}, {"ZC", "-", "ZA", "ZS"}});
  const std::string valid = rankfix::csv("26.12.14", people, {{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {4, 0, 1, 2, 3}, {0}}});
  const UserValues users[] = {rankfix::user({50, 56, 999, 80}, {45, 55.5f, 999, 999}),
                              rankfix::user({999, 999, 999, 999}, {999, 999, 999, 999})};
  // Separators, line ends, characters that make up times, and NUL and high bytes. These are the
  // edits most likely to move fields or split lines.
  const char alphabet[] = {',', '-', '\r', '\n', '9', '.', ' ', '\x82', '\xA0', 'Z', '\0', '\xFF'};
  // The fixed seed replays the same 10500 files on every run, so a failure can be repeated by its
  // number.
  Lcg rng{12345};
  for (int n = 0; n < 10000; ++n) {
    std::string s = valid;
    // Each file gets 1 to 4 edits. A truncation to 0 ends the edits early.
    const int edits = 1 + static_cast<int>(rng.below(4));
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const size_t at = rng.below(s.size());
      // The five edits: replace a byte from the alphabet, erase 1 to 8 bytes, insert an alphabet
      // byte, cut the text off, or replace a byte with any value.
      switch (rng.below(5)) {
        case 0: s[at] = alphabet[rng.below(sizeof alphabet)]; break;
        case 1: s.erase(at, 1 + rng.below(8)); break;
        case 2: s.insert(at, 1, alphabet[rng.below(sizeof alphabet)]); break;
        case 3: s.resize(at); break;
        default: s[at] = static_cast<char>(rng.next() & 0xFF); break;
      }
    }
    // Even and odd files alternate between the user with records and the user with none, and the
    // listed category cycles 0..3.
    checkShape(s, users[n & 1], n % 4);
    // An ASSERT inside checkShape returns only from the helper. This check stops the loop and
    // names the file that failed.
    if (HasFatalFailure()) FAIL() << "mutation " << n;
  }
  for (int n = 0; n < 500; ++n) {
    // Lengths 0 to 399. Odd n draws from the alphabet and even n draws any byte.
    std::string s(rng.below(400), '\0');
    for (char& c : s) c = n % 2 ? alphabet[rng.below(sizeof alphabet)] : static_cast<char>(rng.next() & 0xFF);
    checkShape(s, users[n & 1], n % 4);
    if (HasFatalFailure()) FAIL() << "random " << n;
  }
}
