// The folder of the running executable (modules find the demo disc beside
// theirs, frontend finds the modules beside itself).
#pragma once

#include <unistd.h>

#include <string>

namespace host {

inline std::string ExeDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string s(buf);
  size_t slash = s.rfind('/');
  return slash == std::string::npos ? "." : s.substr(0, slash);
}

}  // namespace host
