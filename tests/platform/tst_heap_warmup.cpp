// The start-up heap warm-up: nothing is done when nothing is asked; the pages
// it asks for are present once its thread is done, and blocks of a few
// megabytes are then served from those pages.
#include <QtTest>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/HeapWarmUp.h"

using namespace yomi;

namespace {
// Resident memory of this process, kB.
long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}
}  // namespace

class TestHeapWarmUp : public QObject {
  Q_OBJECT

 private slots:
  // Where the kernel cannot make the pages present the test has nothing to
  // show, and its whole run is skipped.
  void pagesArePresentAndLargeBlocksComeFromThem() {
    HeapWarmUp none(0);
    QVERIFY(!none.wait());

    const long before = residentKb();
    QVERIFY(before > 0);
    HeapWarmUp warm(16 << 20);
    if (!warm.wait()) QSKIP("this kernel cannot make pages present ahead of use");
    QVERIFY2(residentKb() - before >= 12 * 1024, "the warmed pages are not resident");

    // A 2 MB block is carved from the warmed heap (below the break), not mapped
    // apart, and is whole.
    char* block = static_cast<char*>(std::malloc(2 << 20));
    QVERIFY(block);
    QVERIFY(block + (2 << 20) <= static_cast<char*>(::sbrk(0)));
    for (size_t i = 0; i < (2u << 20); i += 4096) block[i] = static_cast<char>(i >> 12);
    for (size_t i = 0; i < (2u << 20); i += 4096) QCOMPARE(block[i], static_cast<char>(i >> 12));
    std::free(block);
  }
};

QTEST_MAIN(TestHeapWarmUp)
#include "tst_heap_warmup.moc"
