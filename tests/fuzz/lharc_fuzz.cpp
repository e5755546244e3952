// The archiver stand-in's reading of an LZH archive, on archives of any length and
// content: it must not crash, and it hands back a member only whole and within the size
// limit (nothing at all otherwise).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pc/programs/lharc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  const programs::MemberRead result = programs::read_member(data, size, "SBFMDRV.COM", out);
  if (out.size() > programs::LHARC_MAX_BYTES || (result != programs::MemberRead::found && !out.empty())) {
    std::fprintf(stderr, "a member came back that should not have: %zu bytes\n", out.size());
    std::abort();
  }
  return 0;
}
