#pragma once
// Little-endian packed record fields, as every binary record file stores them.
//
// Reading is bounds-checked: past the end of the data every number reads as 0
// and every string as "" (a short file reads as zeros). A string whose byte
// count runs past the end marks the reader exhausted: that string and every
// field after it read as their empty values, so a damaged file never leads to a
// read out of bounds.
//
// A file is read record after record; one that ends between two records is a
// short file, whole as far as it goes. One that ends inside a record, or whose
// string count runs past its end, is damaged: what followed the damage was
// not read, and a table saved from it would lose that.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace yomi {

class RecordReader {
 public:
  explicit RecordReader(std::string_view data) : m_data(data) {}

  uint8_t readByte();
  int16_t readInt();      // Integer
  int32_t readLong();     // Long
  float readSingle();     // Single
  int16_t readBoolean();  // Boolean, -1 on / 0 off as stored
  // String: 16-bit byte count, then code page 932 bytes; returned as UTF-8.
  std::string readString();
  // The same without decoding, for byte-exact comparisons.
  std::string readRawString();
  void skip(size_t bytes);

  size_t position() const { return m_pos; }
  void seek(size_t pos) { m_pos = pos; }
  // True once a read ran past the end of the data (short or damaged file).
  [[nodiscard]] bool exhausted() const { return m_exhausted; }
  // Called before each record of a file.
  void startRecord() { m_recordStart = m_pos; }
  // False once a record that began inside the data ran past its end.
  [[nodiscard]] bool whole() const { return !m_cut; }

 private:
  [[nodiscard]] bool take(void* dst, size_t n);
  template <typename T>
  T takeNumber();  // readByte() .. readSingle()
  void runOut();  // the first read past the end
  std::string_view rawString();  // the bytes of the next string, in m_data
  std::string_view m_data;
  size_t m_pos = 0;
  bool m_exhausted = false;
  size_t m_recordStart = 0;
  bool m_cut = false;
};

class RecordWriter {
 public:
  void writeByte(uint8_t v);
  void writeInt(int16_t v);
  void writeLong(int32_t v);
  void writeSingle(float v);
  void writeBoolean(bool on) { writeInt(on ? -1 : 0); }
  // UTF-8 in; stored as code page 932. Characters without a code page 932 form
  // are written as "?" (callers refuse such text where the user types it).
  void writeString(std::string_view utf8);
  void writeRawString(std::string_view cp932);
  void writeBytes(std::string_view bytes) { m_bytes.append(bytes); }

  const std::string& bytes() const { return m_bytes; }
  std::string take() { return std::move(m_bytes); }

 private:
  std::string m_bytes;
};

}  // namespace yomi
