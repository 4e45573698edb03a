#pragma once
// The writes that lay out a benchmark's data: one that fails ends the run, as
// the figures would otherwise measure a folder other than the one described.
#include <string>

#include "Processes.h"

namespace yomi {

// error: "" on success, else the writer's message.
inline void setupWritten(const std::string& error) {
  if (!error.empty()) bench::fail("setup failed: " + error);
}

}  // namespace yomi
