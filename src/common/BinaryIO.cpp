/*
 * RecordReader walks a borrowed byte view with one position. Numbers go through takeNumber and
 * take, and strings go through rawString, which reads a 16-bit count and slices that many bytes.
 * The first read past the end calls runOut, which sets the exhausted flag for good. If the current
 * record had started inside the data, runOut also sets the cut flag that whole() reports, so
 * startRecord must be called before each record for that to mean anything. RecordWriter appends
 * the same fields to a growing string.
 */
#include "common/BinaryIO.h"

#include <bit>
#include <cstring>

#include "common/Cp932.h"
#include "common/Utf8.h"

// Numbers are memcpy'd in host byte order both ways, so the little-endian file layout holds only
// on a little-endian host with a 4-byte float.
static_assert(std::endian::native == std::endian::little, "record files are little-endian");
static_assert(sizeof(float) == 4);

namespace yomi {

void RecordReader::runOut() {
  // Only the first run-out can mark a cut, and only when the record began before the end. A record
  // starting exactly at the end is a file that ended between records.
  if (!m_exhausted && m_recordStart < m_data.size()) m_cut = true;
  m_exhausted = true;
}

bool RecordReader::take(void* dst, size_t n) {
  if (m_exhausted || m_pos + n > m_data.size()) {
    // A field cut by the end of the file: what is there is kept, the rest is zero.
    std::memset(dst, 0, n);
    // For example, a Long with 2 bytes left keeps those 2 as its low bytes, and the top two stay
    // zero.
    if (!m_exhausted && m_pos < m_data.size())
      std::memcpy(dst, m_data.data() + m_pos, m_data.size() - m_pos);
    m_pos += n;
    runOut();
    return false;
  }
  std::memcpy(dst, m_data.data() + m_pos, n);
  m_pos += n;
  return true;
}

template <typename T>
T RecordReader::takeNumber() {
  T v;
  (void)take(&v, sizeof v);  // a field cut by the end reads as zero; exhausted() and whole() tell
  return v;
}

uint8_t RecordReader::readByte() { return takeNumber<uint8_t>(); }
int16_t RecordReader::readInt() { return takeNumber<int16_t>(); }
int32_t RecordReader::readLong() { return takeNumber<int32_t>(); }
float RecordReader::readSingle() { return takeNumber<float>(); }

int16_t RecordReader::readBoolean() { return readInt(); }

std::string_view RecordReader::rawString() {
  uint16_t count;
  if (!take(&count, 2)) return {};
  // The count bytes were read, but the text is not all there. For example, a count of 10 with 4
  // bytes left returns "", and every later field reads empty.
  if (m_pos + count > m_data.size()) {
    runOut();
    m_pos = m_data.size();
    return {};
  }
  const std::string_view out = m_data.substr(m_pos, count);
  m_pos += count;
  return out;
}

std::string RecordReader::readRawString() { return std::string(rawString()); }

std::string RecordReader::readString() { return fromCp932(rawString()); }

void RecordReader::skip(size_t bytes) {
  m_pos += bytes;
  if (m_pos > m_data.size()) runOut();
}

void RecordWriter::writeByte(uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }

void RecordWriter::writeInt(int16_t v) {
  char b[2];
  std::memcpy(b, &v, 2);
  m_bytes.append(b, 2);
}

void RecordWriter::writeLong(int32_t v) {
  char b[4];
  std::memcpy(b, &v, 4);
  m_bytes.append(b, 4);
}

void RecordWriter::writeSingle(float v) {
  char b[4];
  std::memcpy(b, &v, 4);
  m_bytes.append(b, 4);
}

void RecordWriter::writeRawString(std::string_view cp932) {
  // Longer strings are cut to 65535 bytes, the most a 16-bit count can hold.
  if (cp932.size() > 0xFFFF) cp932 = cp932.substr(0, 0xFFFF);
  auto count = static_cast<uint16_t>(cp932.size());
  char b[2];
  std::memcpy(b, &count, 2);
  m_bytes.append(b, 2);
  m_bytes.append(cp932);
}

void RecordWriter::writeString(std::string_view utf8) {
  // As writeRawString(toCp932Lossy(utf8)), encoded in place.
  const size_t at = m_bytes.size();
  // Two placeholder count bytes go first; the text is encoded after them and the real count is
  // written back at `at`.
  m_bytes.append(2, '\0');
  // On failure appendCp932 leaves m_bytes at its old length, so the lossy form lands in the same
  // place.
  if (!appendCp932(m_bytes, utf8)) m_bytes += toCp932Lossy(utf8);
  size_t count = m_bytes.size() - at - 2;
  if (count > 0xFFFF) {
    m_bytes.resize(at + 2 + 0xFFFF);
    count = 0xFFFF;
  }
  const auto stored = static_cast<uint16_t>(count);
  std::memcpy(m_bytes.data() + at, &stored, 2);
}

}  // namespace yomi
