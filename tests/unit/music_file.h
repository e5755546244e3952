// LUMMUSIC.DAT of the installation set, for the tests that read it (they are built with
// LUMENJOUST_RUN_DIR), and the little-endian words of its header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<uint8_t> music_file() {
  std::ifstream in(std::string(LUMENJOUST_RUN_DIR) + "/LUMMUSIC.DAT", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline unsigned get16(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | unsigned(b[at + 1]) << 8;
}
