#include <gtest/gtest.h>

#include "TempFolderTest.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Append.h"
#include "common/BinaryIO.h"
#include "common/Cp932.h"
#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/WholeFile.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {
fs::path fixture(const char* name) { return fs::path(YOMI_FIXTURES) / "common" / name; }

class TempDir : public TempFolderTest {};
}  // namespace

TEST(RecordIO, StringsAreStoredAsTheirLossyCodePage932Bytes) {
  // writeString encodes in place: the same bytes as the raw string of
  // toCp932Lossy, cut at 65535 bytes (even inside a character).
  std::string kana;
  for (int i = 0; i < 40000; ++i) kana += "あ";
  for (const std::string& text : {std::string(), std::string("abc"), std::string("あいｱ～"), std::string("a😀bあ"),
                                   std::string(70000, 'x'), kana, "x" + kana}) {
    RecordWriter w, raw;
    w.writeLong(7);
    raw.writeLong(7);
    w.writeString(text);
    raw.writeRawString(toCp932Lossy(text));
    w.writeByte(1);
    raw.writeByte(1);
    ASSERT_EQ(w.bytes(), raw.bytes()) << text.substr(0, 20);
    RecordReader r(w.bytes());
    r.readLong();
    EXPECT_EQ(r.readString(), fromCp932(toCp932Lossy(text).substr(0, 0xFFFF)));
    EXPECT_EQ(r.readByte(), 1);
  }
}

TEST(RecordIO, RoundTripsEveryFieldType) {
  RecordWriter w;
  w.writeByte(200);
  w.writeInt(-2);
  w.writeLong(123456789);
  w.writeSingle(999.9f);
  w.writeBoolean(true);
  w.writeString("あい");
  // Byte-exact layout: little-endian, packed, a string is count + cp932 bytes.
  const std::string expected("\xC8" "\xFE\xFF" "\x15\xCD\x5B\x07" "\x9A\xF9\x79\x44" "\xFF\xFF" "\x04\x00\x82\xA0\x82\xA2",
                             1 + 2 + 4 + 4 + 2 + 6);
  EXPECT_EQ(w.bytes(), expected);

  RecordReader r(w.bytes());
  EXPECT_EQ(r.readByte(), 200);
  EXPECT_EQ(r.readInt(), -2);
  EXPECT_EQ(r.readLong(), 123456789);
  EXPECT_FLOAT_EQ(r.readSingle(), 999.9f);
  EXPECT_EQ(r.readBoolean(), -1);
  EXPECT_EQ(r.readString(), "あい");
  EXPECT_FALSE(r.exhausted());
}

TEST(RecordIO, TruncatedFileReadsZerosPastItsEnd) {
  // fixture: Int 7, then the first two bytes of a Long (0x0102 of 0x00030102), then nothing.
  std::string data = readWholeFile(fixture("truncated.bin"));
  ASSERT_EQ(data.size(), 4u);
  RecordReader r(data);
  EXPECT_EQ(r.readInt(), 7);
  EXPECT_EQ(r.readLong(), 0x0102);  // the bytes that are there, zeros after
  EXPECT_TRUE(r.exhausted());
  EXPECT_EQ(r.readSingle(), 0.0f);
  EXPECT_EQ(r.readString(), "");
  EXPECT_EQ(r.readInt(), 0);
}

TEST(RecordIO, StringCountPastTheEndEndsTheRead) {
  // fixture: string "あ" (count 2), then a string whose count says 500 with 3 bytes after it.
  std::string data = readWholeFile(fixture("badcount.bin"));
  RecordReader r(data);
  EXPECT_EQ(r.readString(), "あ");
  EXPECT_EQ(r.readString(), "");
  EXPECT_TRUE(r.exhausted());
  EXPECT_EQ(r.readLong(), 0);
  EXPECT_EQ(r.readString(), "");
}

TEST(RecordIO, MissingFileReadsEmpty) {
  EXPECT_EQ(readWholeFile("/nonexistent/yomi/file.log"), "");
  EXPECT_FALSE(readFileIfExists("/nonexistent/yomi/file.log").has_value());
}

TEST_F(TempDir, WholeFileWriteReplacesAtomically) {
  fs::path f = dir / "TimeKHJK.log";
  ASSERT_EQ(writeWholeFile(f, "old"), "");
  ASSERT_EQ(writeWholeFile(f, std::string("new\0data", 8)), "");
  EXPECT_EQ(readWholeFile(f), std::string("new\0data", 8));
  // No temporary file is left behind.
  int count = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++count;
  EXPECT_EQ(count, 1);
}

TEST_F(TempDir, FailedWriteIsReportedAndKeepsTheOldFile) {
  fs::path f = dir / "Dtld.log";
  ASSERT_EQ(writeWholeFile(f, "keep"), "");
  fs::create_directories(dir / "sub");
  // A folder in the way of the file: the write must fail and say so.
  std::string err = writeWholeFile(dir / "sub", "x");
  EXPECT_NE(err, "");
  EXPECT_EQ(readWholeFile(f), "keep");
  EXPECT_NE(writeWholeFile("/proc/yomi-no-such/x.log", "x"), "");
}

TEST_F(TempDir, AppendCreatesFolderAndClearsReadOnly) {
  fs::path f = dir / "QV全履歴" / "140113t.txt";
  ASSERT_EQ(appendToFile(f, "a\r\n"), "");
  fs::permissions(f, fs::perms::owner_write, fs::perm_options::remove);
  ASSERT_EQ(appendToFile(f, "b\r\n"), "");
  EXPECT_EQ(readWholeFile(f), "a\r\nb\r\n");
}

TEST_F(TempDir, FileNamesMatchWithoutRegardToCase) {
  std::ofstream(dir / "PASTK.LOG") << "x";
  EXPECT_EQ(findFileNoCase(dir, "pastK.Log"), dir / "PASTK.LOG");
  EXPECT_EQ(findFileNoCase(dir, "DtldKHJK.log"), dir / "DtldKHJK.log");  // new files keep our spelling
  std::ofstream(dir / "pastK.Log") << "y";
  EXPECT_EQ(findFileNoCase(dir, "pastK.Log"), dir / "pastK.Log");  // the exact name wins
}

// A FIFO or a device where a file belongs (a link to one too) is neither read
// (a FIFO waits for a writer, a device never ends) nor written over or
// appended to (an append to a FIFO would wait for a reader).
TEST_F(TempDir, FifosAndDevicesAreNotReadOrReplaced) {
  ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero.log");
  // A read that waits fails the test instead of stalling the run; the alarm
  // is off again however the test leaves.
  struct Alarm {
    Alarm() { ::alarm(60); }
    ~Alarm() { ::alarm(0); }
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;
  } armed;
  for (const char* name : {"fifo.log", "zero.log"}) {
    const fs::path p = dir / name;
    const FileRead r = readFile(p);
    EXPECT_EQ(r.status, ReadStatus::Unreadable) << name;
    EXPECT_EQ(r.reason, std::string(name) + "（通常のファイルではありません）");
    EXPECT_TRUE(isUnreadable(p)) << name;
    EXPECT_NE(writeWholeFile(p, "new"), "") << name;
    EXPECT_EQ(appendToFile(p, "line\r\n"), std::string(name) + "（通常のファイルではありません）");
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo.log"));
  EXPECT_TRUE(fs::is_symlink(dir / "zero.log"));
}
