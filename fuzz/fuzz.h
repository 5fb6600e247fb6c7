// What the fuzz targets share: the entry point every target defines, copies
// of an input in module memory, a scratch disc for readers that take their
// data from files, and a reader of structured inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/byte_order.h"

struct SceUtilitySavedataParam;

// Every target defines LLVMFuzzerTestOneInput; under this name it is the
// target's own entry, which the fuzz support's (entry.cpp, which keeps each
// input for scripts/fuzz.sh) calls.
#ifndef FUZZ_ENTRY
#define LLVMFuzzerTestOneInput FuzzTargetOneInput
#endif
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A copy of `size` bytes in the module arena, exactly that long: the
// sanitizer preset poisons what follows, so a read past it is reported.
class ModuleCopy {
 public:
  ModuleCopy(const uint8_t* data, size_t size);
  ~ModuleCopy();
  ModuleCopy(const ModuleCopy&) = delete;
  ModuleCopy& operator=(const ModuleCopy&) = delete;
  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  uint8_t* data_;
  size_t size_;
};

// The process's scratch disc, made on first use and removed at exit; the
// file service's disc root points at it from then on.
const std::string& DiscRoot();
// Writes a file below the disc root ("PSP_GAME/USRDIR/DATA.DPC").
void WriteDiscFile(const std::string& path, const uint8_t* data, size_t size);

// The process's scratch memory stick, made on first use and removed at exit;
// the file service's stick root points at it from then on.
const std::string& MemstickRoot();

// In a kernel run: a savedata request run to its end, polled as the shell
// polls it; the block's result.
int RunSavedata(SceUtilitySavedataParam& p);

// Takes an input apart from its front; past its end every read gives 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t U8() { return p_ < end_ ? *p_++ : 0; }
  uint16_t U16() {
    const uint8_t b[2] = {U8(), U8()};
    return pf::Le16(b);
  }
  uint32_t U32() {
    const uint8_t b[4] = {U8(), U8(), U8(), U8()};
    return pf::Le32(b);
  }
  const uint8_t* rest() const { return p_; }
  size_t left() const { return size_t(end_ - p_); }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

}  // namespace fuzz
