/*
 * Computes the weak-word list from the stored per-record timing table. MakeNigateList averages
 * each record's leading valid samples, keeps records slower than a bound derived from the best
 * total, and lists the slowest first with their texts. Small helpers format the caption, the
 * target speed and the selected word's figures. ChuuiKana ranks kana slots by average time.
 * NigateKokufuku clears one record and saves the table, updating the caller's copy only when the
 * save succeeds. checkNigateSec validates the threshold input.
 */
#include "weak/NigateList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "common/Format.h"
#include "common/Kategori.h"
#include "common/Utf8.h"

namespace yomi {

namespace {
constexpr int kKatakanaKategori = 1;
}  // namespace

NigateList MakeNigateList(const PoorTable& t, float bestTotal, float sngNigateSec, int kategoriNo,
                          const WordList* lists) {
  NigateList l;
  l.AveSec.assign(PoorRecords, 0.0f);
  l.AveLoss.assign(PoorRecords, 0.0f);
  l.SampleSu.assign(PoorRecords, 0);
  // The bound is the per-key target (bestTotal / 280) plus the threshold. For example, a best of
  // 56 s with 0.05 gives 0.2 + 0.05 = 0.25 s per key.
  const float bound = bestTotal / 280.0f + sngNigateSec;

  std::vector<int32_t> weak;
  // The output vectors stay PoorRecords long so they can be indexed by record number, even when
  // the table is shorter.
  const int32_t records = std::min<int32_t>(PoorRecords, static_cast<int32_t>(t.size()));
  for (int32_t r = 0; r < records; ++r) {
    const PoorRec& rec = t[static_cast<size_t>(r)];
    float sum = 0, loss = 0;
    uint8_t n = 0;
    for (size_t j = 0; j < rec.Sec.size(); ++j) {
      const float s = rec.Sec[j];
      // Samples count only up to the first non-positive or non-finite time, non-finite loss, or
      // sum that would overflow. Negative losses still count toward n but add nothing.
      if (!(s > 0) || !std::isfinite(s) || !std::isfinite(rec.Loss[j]) || !std::isfinite(sum + s)) break;
      sum += s;
      if (rec.Loss[j] > 0 && std::isfinite(loss + rec.Loss[j])) loss += rec.Loss[j];
      ++n;
    }
    if (n == 0) continue;
    GokuEntry probe;
    // A record with no word entry is skipped before its figures are stored, so they stay zero and
    // it is never weak.
    const bool listed = lists ? GokuShutoku(lists, kategoriNo, r, probe) : GokuShutoku(kategoriNo, r, probe);
    if (!listed) continue;  // no word to show or drill for this record
    const size_t i = static_cast<size_t>(r);
    l.SampleSu[i] = n;
    l.AveSec[i] = sum / static_cast<float>(n);
    l.AveLoss[i] = loss / static_cast<float>(n);
    if (l.AveSec[i] > bound) weak.push_back(r);
  }

  // NigateSouSu counts every weak record, including those that the kNigateMaxListed cut drops from
  // items.
  l.NigateSouSu = static_cast<int32_t>(weak.size());
  // Slowest first; equal means stay in record order.
  std::stable_sort(weak.begin(), weak.end(), [&](int32_t a, int32_t b) {
    return l.AveSec[static_cast<size_t>(a)] > l.AveSec[static_cast<size_t>(b)];
  });
  if (weak.size() > static_cast<size_t>(kNigateMaxListed)) weak.resize(kNigateMaxListed);
  for (int32_t r : weak) {
    GokuEntry e;  // a record outside the word list shows empty texts
    if (lists) (void)GokuShutoku(lists, kategoriNo, r, e);
    else (void)GokuShutoku(kategoriNo, r, e);
    l.items.push_back({r, e.strGoku, e.strYomi, e.strPtn});
  }
  return l;
}

std::string nigateCaption(int kategoriNo) {
  switch (kategoriNo) {
    case 1: return "ヨミウチミナモ 〔 カタカナ語 〕 苦手語句練習";
    case 2: return "ヨミウチミナモ 〔 漢　字 〕　苦手語句練習";
    case 3: return "ヨミウチミナモ 〔 慣用句・ことわざ 〕 苦手語句練習";
    default: return "ヨミウチミナモ 〔 基本常用語 〕 苦手語句練習";
  }
}

std::string secText(float seconds) { return formatSingle(seconds, "#0.000"); }

TargetSpeed targetSpeed(float bestTotal) {
  TargetSpeed s;
  s.lblNow = secText(bestTotal / 280.0f);
  // TopSecPerKey is read back from the three-decimal text, so the drill limit uses the same
  // rounded value that lblNow shows.
  s.TopSecPerKey = static_cast<float>(Val(s.lblNow));
  return s;
}

std::string nigateLabel1(int32_t NigateSu) { return NigateSu == 0 ? kNigateNoData : kNigateChoose; }

SelectionFigures selectionFigures(const NigateList& l, int selNo) {
  // Any selection outside the list, including −1, shows kNoFigure in all three places.
  if (selNo < 0 || selNo >= l.NigateSu()) return {kNoFigure, kNoFigure, kNoFigure};
  const size_t r = static_cast<size_t>(l.items[static_cast<size_t>(selNo)].NigateNo);
  return {secText(l.AveSec[r]), secText(l.AveLoss[r]), std::to_string(l.SampleSu[r])};
}

std::array<std::string, 10> ChuuiKana(const BptnFile& f, int kategoriNo) {
  std::array<float, 71> ave{};
  for (size_t s = 0; s < ave.size(); ++s) {
    const BptnKana& k = f.Kana[s];
    // A slot whose first time is 0 keeps an average of 0 and is never ranked. Otherwise its
    // average is taken over the leading nonzero times; for example, 20 such times give sum / 20.
    if (k.Time[0] == 0) continue;
    float sum = 0;
    size_t n = 0;
    while (n < k.Time.size() && k.Time[n] != 0) sum += k.Time[n++];
    // A full record is averaged over all its 50 places.
    ave[s] = sum / static_cast<float>(k.Time[49] != 0 ? 50 : n);
  }
  std::array<std::string, 10> out;
  // Each pass picks the largest remaining positive average, taking the lowest slot on ties, and
  // zeroes it. Once none is left, the remaining labels show "-".
  for (std::string& label : out) {
    size_t best = ave.size();
    for (size_t s = 0; s < ave.size(); ++s)
      if (ave[s] > 0 && (best == ave.size() || ave[s] > ave[best])) best = s;
    if (best == ave.size()) {
      label.assign(1, '-');  // (a plain "-" trips a false -Wrestrict in GCC 12)
      continue;
    }
    ave[best] = 0;
    label = BptnSlotKana(static_cast<int>(best), kategoriNo == kKatakanaKategori);
  }
  return out;
}

std::string NigateKokufuku(const std::filesystem::path& folder, int kategoriNo, PoorTable& t, int32_t record) {
  if (record < 0 || record >= PoorRecords) return {};
  // The cleared record is set on a copy resized to PoorRecords, so it exists even when the loaded
  // table was shorter.
  PoorTable cleared = t;
  cleared.resize(PoorRecords);
  cleared[static_cast<size_t>(record)] = PoorRec{};
  std::string err = savePoorTable(folder, kategoriNo, cleared);
  if (err.empty()) t = std::move(cleared);
  return err;
}

InputCheck checkNigateSec(const std::string& text, float& value) {
  if (!readsAsNumber(text)) return InputCheck::NotNumber;
  const double v = Val(text);
  const size_t len = utf8Length(text);
  // The text must be 1 to 4 characters and 0.01 to 0.50; the small tolerance keeps the ends
  // inside. For example, "0.05" passes, "0.051" fails on length and "0.6" fails on range.
  if (len < 1 || len > 4 || v < 0.01 - 1e-9 || v > 0.50 + 1e-9) return InputCheck::OutOfRange;
  value = static_cast<float>(v);
  return InputCheck::Ok;
}

std::string nigateSecText(float seconds) {
  char buf[32];
  // For example, 0.05f gives "0.05" rather than a long decimal expansion.
  const auto r = std::to_chars(buf, buf + sizeof buf, seconds);  // shortest form that reads back
  return std::string(buf, r.ptr);
}

}  // namespace yomi
