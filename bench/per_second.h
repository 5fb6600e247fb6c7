// Times a measure: how many rounds of f run in a second of processor time.
#pragma once

#include <chrono>

template <typename F>
double PerSecond(int rounds, F f) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
  return rounds / d.count();
}
