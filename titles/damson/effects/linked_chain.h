// A linked animation built in place: frame records chained in order, the
// last held (running on into itself) or looping back to an earlier one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "titles/damson/work/animation.h"

namespace eff {

struct Chain {
  std::array<LinkedFrame, 8> f{};
  int n = 0;
  Chain& Add(uint16_t timer, uint16_t attribute, uint16_t pattern) {
    f[size_t(n)] = LinkedFrame{timer, attribute, pattern, 0, nullptr};
    if (n > 0) f[size_t(n - 1)].next = &f[size_t(n)];
    ++n;
    return *this;
  }
  // The last record runs on into itself.
  Chain& Hold() {
    f[size_t(n - 1)].next = &f[size_t(n - 1)];
    return *this;
  }
  Chain& LoopTo(int at) {
    f[size_t(n - 1)].next = &f[size_t(at)];
    return *this;
  }
  const LinkedFrame* First() const { return &f[0]; }
};

}  // namespace eff
