// Runs a command through the shell, for tests of whole processes: its exit
// status, its standard output, and its standard error (through a file).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/memory_map.h"

namespace testsupport {

// A word of a shell command: `s` in single quotes, so that a path with
// spaces (or quotes) stays one word.
inline std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct ShellResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline ShellResult RunShell(const std::string& cmd, const std::string& err_path) {
  pf::HostHeapScope host;
  ShellResult r;
  FILE* p = popen((cmd + " 2>" + Quoted(err_path)).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream e(err_path);
  std::stringstream ss;
  ss << e.rdbuf();
  r.err = ss.str();
  return r;
}

}  // namespace testsupport
