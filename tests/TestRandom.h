#pragma once
// A small deterministic generator for the mutation tests (same sequence on
// every machine and run).
#include <cstddef>
#include <cstdint>

struct Lcg {
  uint64_t s;
  uint32_t next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(s >> 33);
  }
  size_t below(size_t n) { return n ? next() % n : 0; }
};
