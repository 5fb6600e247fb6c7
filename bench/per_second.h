// Times a measure: how many rounds of f run in a second (wall clock).
#pragma once

#include <time.h>

#include <chrono>

template <typename F>
double PerSecond(int rounds, F f) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
  return rounds / d.count();
}

// The process's processor time so far, in seconds: unlike the wall clock it
// leaves out the time other processes had the core.
inline double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
