#include "platform/CodePagePreload.h"

#include <system_error>

#include "common/Cp932.h"

namespace yomi {

CodePagePreload::CodePagePreload() {
  try {
    m_thread = std::jthread([] { loadCp932Tables(); });
  } catch (const std::system_error&) {
    // No thread to spare: the converter loads at the first read.
  }
}

}  // namespace yomi
