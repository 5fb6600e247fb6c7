// What the tests' driven modules share (a title's module with a driver
// thread beside it, for whole-module runs that need what the pad cannot
// give): files of the memory stick read whole and line by line, the
// driver's steps from ms0:/DRIVE.TXT, the count of the module's
// starts on the memory stick, the driver's thread that runs them between
// frames, and the displayed frame written to a file.
//
// DRIVE.TXT holds one step a line: RUN FRAME COMMAND [ARGUMENT...] (up to
// four whole-number arguments); StartDriver runs them from a thread of
// their own. RUN counts the module's starts on this
// memory stick from 1 (ms0:/DRIVE.RUN keeps the count); 0 stands for every
// start. Lines that do not read so are passed over.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/io.h"
#include "console/kernel.h"

namespace moduledriver {

struct Step {
  int run = 0, frame = 0;
  std::string command;
  int args[4] = {};
  // Whether the step is due in start `run` at `frame`.
  bool Due(int this_run, int this_frame) const { return frame == this_frame && (run == 0 || run == this_run); }
};

// A file of the memory stick, whole; false when there is none.
inline bool ReadStickFile(const char* path, std::string& text) {
  const SceUID fd = sceIoOpen(path, PSP_O_RDONLY, 0);
  if (fd < 0) return false;
  text.clear();
  char buf[4096];
  for (int n; (n = sceIoRead(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  sceIoClose(fd);
  return true;
}

// Each line of a text (without its end of line).
template <typename Each>
void ForEachLine(const std::string& text, Each&& each) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    each(text.substr(at, end - at));
    at = end + 1;
  }
}

inline std::vector<Step> LoadSteps() {
  std::vector<Step> steps;
  std::string text;
  if (!ReadStickFile("ms0:/DRIVE.TXT", text)) return steps;
  ForEachLine(text, [&](const std::string& line) {
    Step s;
    char word[16] = {};
    if (std::sscanf(line.c_str(), "%d %d %15s %i %i %i %i", &s.run, &s.frame, word, &s.args[0], &s.args[1], &s.args[2],
                    &s.args[3]) >= 3) {
      s.command = word;
      steps.push_back(s);
    }
  });
  return steps;
}

// This start's number, counted on the stick.
inline int CountRun() {
  int run = 0;
  SceUID fd = sceIoOpen("ms0:/DRIVE.RUN", PSP_O_RDONLY, 0);
  if (fd >= 0) {
    sceIoRead(fd, &run, sizeof run);
    sceIoClose(fd);
  }
  ++run;
  fd = sceIoOpen("ms0:/DRIVE.RUN", PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC, 0777);
  if (fd >= 0) {
    sceIoWrite(fd, &run, sizeof run);
    sceIoClose(fd);
  }
  return run;
}

// The driver thread: once a vertical blank, `before` (when given), then
// `run` for each step due in this start, then `after` (when given).
struct Driver {
  void (*run)(const Step& step, int frame) = nullptr;
  void (*before)(int frame) = nullptr;
  void (*after)(int frame) = nullptr;
};

// The one driver of a module: its routines, this start's number and its
// steps.
struct Running {
  Driver driver;
  int run = 0;
  std::vector<Step> steps;
};
inline Running g_running;

inline int DriverThread(SceSize, void*) {
  const Running& r = g_running;
  for (int frame = 1;; ++frame) {
    sceDisplayWaitVblankStart();
    if (r.driver.before != nullptr) r.driver.before(frame);
    for (const Step& s : r.steps) {
      if (s.Due(r.run, frame)) r.driver.run(s, frame);
    }
    if (r.driver.after != nullptr) r.driver.after(frame);
  }
  return 0;
}

// Counts this start, reads its steps and starts the driver as a console
// thread of lower priority than the module's (the module's main then runs).
inline void StartDriver(const char* name, const Driver& driver) {
  g_running.driver = driver;
  g_running.run = CountRun();
  g_running.steps = LoadSteps();
  const SceUID thread = sceKernelCreateThread(name, DriverThread, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(thread, 0, nullptr);
}

// The frame the display shows, as it lies in video memory (512-pixel rows
// of 16 bits), into a file.
inline void WriteFrame(const std::string& path) {
  void* top = nullptr;
  int width = 0, format = 0;
  sceDisplayGetFrameBuf(&top, &width, &format, PSP_DISPLAY_SETBUF_NEXTFRAME);
  const SceUID fd = sceIoOpen(path.c_str(), PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC, 0777);
  if (fd < 0 || top == nullptr) return;
  sceIoWrite(fd, top, 512 * 272 * 2);
  sceIoClose(fd);
}

}  // namespace moduledriver
