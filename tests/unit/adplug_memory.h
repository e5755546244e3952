// Lets AdPlug's players read a file that is held in memory.
#pragma once
#include <adplug/fprovide.h>
#include <binstr.h>

#include <cstdint>
#include <string>
#include <vector>

class MemoryProvider : public CFileProvider {
 public:
  explicit MemoryProvider(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  binistream* open(std::string) const override {
    auto* s = new binisstream(bytes_.data(), long(bytes_.size()));
    s->setFlag(binio::BigEndian, false);
    return s;
  }
  void close(binistream* s) const override { delete s; }

 private:
  std::vector<uint8_t>& bytes_;
};
