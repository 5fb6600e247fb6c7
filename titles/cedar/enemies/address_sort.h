// The order the program gives the objects a multi-part enemy takes, so
// that the pool pass runs them as its tables list them: ascending by
// address, by a selection sort (for each place, every later address not
// above it is swapped in).
#pragma once

#include <utility>

template <typename T>
constexpr void cedar_sort_by_address(T* v, int n) {
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (v[j] <= v[i]) std::swap(v[i], v[j]);
    }
  }
}
