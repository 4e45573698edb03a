#pragma once
// The writes that lay out a benchmark's data: one that fails ends the run, as
// the figures would otherwise measure a folder other than the one described.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace yomi {

// error: "" on success, else the writer's message.
inline void setupWritten(const std::string& error) {
  if (error.empty()) return;
  std::fprintf(stderr, "bench: setup failed: %s\n", error.c_str());
  std::exit(1);
}

}  // namespace yomi
