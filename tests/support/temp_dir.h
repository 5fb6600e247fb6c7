// Scratch folders of tests and benchmarks: under $TMPDIR, else /tmp.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

// The folder scratch files go under, with a '/' at the end.
inline std::string TempDir() {
  const char* dir = std::getenv("TMPDIR");
  std::string d = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  if (d.back() != '/') d += '/';
  return d;
}

// A new folder TempDir()/<prefix>XXXXXX; empty when it cannot be made.
inline std::string MakeTempDir(const std::string& prefix) {
  std::string path = TempDir() + prefix + "XXXXXX";
  return mkdtemp(path.data()) != nullptr ? path : std::string();
}

}  // namespace testsupport
