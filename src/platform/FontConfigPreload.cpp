#include "platform/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace yomi {

FontConfigPreload::FontConfigPreload() {
  try {
    m_thread = std::make_unique<std::thread>([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: the configuration loads when the first font is used.
  }
}

FontConfigPreload::~FontConfigPreload() { wait(); }

void FontConfigPreload::wait() {
  if (m_thread && m_thread->joinable()) m_thread->join();
}

}  // namespace yomi
