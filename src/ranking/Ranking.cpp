#include "ranking/Ranking.h"

#include <cmath>

#include "common/Cp932.h"
#include "common/Format.h"
#include "common/Points.h"
#include "common/Utf8.h"

namespace yomi {

namespace {

std::string firstChars(std::string_view text, size_t n) {
  const std::vector<std::string> chars = utf8Chars(text);
  std::string out;
  for (size_t i = 0; i < chars.size() && i < n; ++i) out += chars[i];
  return out;
}

float userTime(float t) { return isRunTime(t) && t <= 799.0f ? t : kNoRankTime; }

// The lines of the raw bytes in turn, without their CR LF or LF: LF, CR,
// comma and '-' are never the second byte of a code page 932 character, so
// cutting before decoding is safe. Read as a stream: the file's lines are
// never all held at once.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : m_bytes(bytes) { load(); }
  bool atEnd() const { return m_atEnd; }
  // The current line; empty at the end.
  std::string_view line() const { return m_line; }
  void next() {
    m_at = m_next;
    load();
  }
  // Lines from the current one up to the first closing "--" line or the end.
  size_t countToClosing() const;

 private:
  void load() {
    m_atEnd = m_at >= m_bytes.size();
    if (m_atEnd) {
      m_line = {};
      return;
    }
    const size_t lf = m_bytes.find('\n', m_at);
    size_t stop = lf == std::string_view::npos ? m_bytes.size() : lf;
    m_next = lf == std::string_view::npos ? m_bytes.size() : lf + 1;
    if (stop > m_at && m_bytes[stop - 1] == '\r') --stop;
    m_line = m_bytes.substr(m_at, stop - m_at);
  }

  std::string_view m_bytes;
  std::string_view m_line;
  size_t m_at = 0, m_next = 0;
  bool m_atEnd = false;
};

bool isClosing(std::string_view line) { return line.size() >= 2 && line[0] == '-' && line[1] == '-'; }

size_t LineReader::countToClosing() const {
  LineReader r = *this;
  size_t n = 0;
  for (; !r.atEnd() && !isClosing(r.line()); r.next()) ++n;
  return n;
}

struct Cut {
  std::string_view name, value, level;
};

[[nodiscard]] bool cutLine(std::string_view line, Cut& out) {
  const size_t c1 = line.find(',');
  if (c1 == std::string_view::npos) return false;
  const size_t c2 = line.find(',', c1 + 1);
  if (c2 == std::string_view::npos) return false;
  out.name = line.substr(0, c1);
  out.value = line.substr(c1 + 1, c2 - c1 - 1);
  out.level = line.substr(c2 + 1);
  return true;
}

RankRow userRow(RowKind kind, bool before) {
  RankRow r;
  r.kind = kind;
  r.value = kind == RowKind::Kanou ? "ka" : "cu";
  if (before) r.name = kind == RowKind::Kanou ? "Kanou" : "Current";
  return r;
}

// Stores one section's rows with the user's two rows put in: a user row goes
// above the first participant that is not better than the user's value.
class SectionBuilder {
 public:
  // notBetter(v): the participant with numeric value v is not better than the
  // user's reachable (first) or current (second) value.
  explicit SectionBuilder(std::vector<RankRow>& rows) : m_rows(rows) {}

  template <class NotBetter>
  void add(const Cut& c, double v, NotBetter notBetter) {
    if (!m_kanou && notBetter(v, RowKind::Kanou)) {
      m_rows.push_back(userRow(RowKind::Kanou, true));
      m_kanou = true;
    }
    if (!m_current && notBetter(v, RowKind::Current)) {
      m_rows.push_back(userRow(RowKind::Current, true));
      m_current = true;
    }
    RankRow r;
    r.name = fromCp932(c.name);
    r.value = fromCp932(c.value);
    r.level = fromCp932(c.level);
    m_rows.push_back(std::move(r));
  }
  void finish() {
    if (!m_kanou) m_rows.push_back(userRow(RowKind::Kanou, false));
    if (!m_current) m_rows.push_back(userRow(RowKind::Current, false));
  }

 private:
  std::vector<RankRow>& m_rows;
  bool m_kanou = false;
  bool m_current = false;
};

}  // namespace

UserValues userValues(const std::array<TimeTable, 4>& tables) {
  UserValues u;
  for (size_t k = 0; k < 4; ++k) {
    const TimeTable& t = tables[k];
    u.CurTime[k] = userTime(t[0].Total);
    float sum = 0;
    for (size_t i = 0; i < 5; ++i) sum += t[RowTopLap].Lap[i];
    for (size_t i = 0; i < 3; ++i) sum += t[RowTopLap + 1].Lap[i];
    u.KanouTime[k] = userTime(sum);
    u.CurPts[k] = categoryPoints(static_cast<int>(k), u.CurTime[k]);
    u.KanouPts[k] = categoryPoints(static_cast<int>(k), u.KanouTime[k]);
    u.CurPoint += u.CurPts[k];
    u.KanouPoint += u.KanouPts[k];
  }
  return u;
}

UserValues loadUserValues(const std::filesystem::path& folder) {
  std::array<TimeTable, 4> t;
  for (int k = 0; k < 4; ++k) t[static_cast<size_t>(k)] = loadTimeTable(folder, k);
  return userValues(t);
}

RankingData parseRanking(std::string_view bytes, const UserValues& user) {
  RankingData d;
  LineReader lines(bytes);
  if (!lines.atEnd()) {
    d.header = firstChars(fromCp932(lines.line()), 8);
    lines.next();
  }
  const auto pastClosing = [&lines] {
    if (!lines.atEnd()) lines.next();
  };

  // Overall section.
  {
    d.SougouRank.reserve(lines.countToClosing() + 2);
    SectionBuilder b(d.SougouRank);
    const auto notBetter = [&](double v, RowKind kind) {
      return static_cast<double>(kind == RowKind::Kanou ? user.KanouPoint : user.CurPoint) >= v;
    };
    for (; !lines.atEnd() && !isClosing(lines.line()); lines.next()) {
      Cut c;
      if (!cutLine(lines.line(), c)) {
        ++d.skippedLines;
        continue;
      }
      b.add(c, Val(c.value), notBetter);
      ++d.Sankasha;
    }
    pastClosing();
    b.finish();
  }

  // Category sections.
  for (size_t k = 0; k < 4; ++k) {
    d.ModeRank[k].reserve(static_cast<size_t>(d.Sankasha) + 2);
    SectionBuilder b(d.ModeRank[k]);
    const auto notBetter = [&](double v, RowKind kind) {
      const float t = kind == RowKind::Kanou ? user.KanouTime[k] : user.CurTime[k];
      return v >= static_cast<double>(t) - 0.0001;
    };
    std::vector<double> speeds;
    speeds.reserve(static_cast<size_t>(d.Sankasha));
    int stored = 0;
    for (; !lines.atEnd() && !isClosing(lines.line()); lines.next()) {
      Cut c;
      double v = 0;
      if (stored >= d.Sankasha || !cutLine(lines.line(), c) || !((v = Val(c.value)) > 0) || !std::isfinite(v)) {
        ++d.skippedLines;
        continue;
      }
      b.add(c, v, notBetter);
      ++stored;
      if (c.value != "999") speeds.push_back(16800.0 / v);
    }
    pastClosing();
    b.finish();
    CategoryStats& s = d.stats[k];
    s.count = static_cast<int>(speeds.size());
    if (s.count > 0) {
      double sum = 0;
      for (double x : speeds) sum += x;
      s.SpeedAvg = sum / s.count;
      double q = 0;
      for (double x : speeds) q += (x - s.SpeedAvg) * (x - s.SpeedAvg);
      s.SpeedSD = std::sqrt(q / s.count);
    }
  }
  return d;
}

std::string rankingCaption(const RankingData& d) {
  return "全国ランキング　" + d.header + "現在　参加者" + std::to_string(d.Sankasha) +
         "名  [F1]：成績メモ  [F2]：タイム⇔偏差値切替";
}

}  // namespace yomi
