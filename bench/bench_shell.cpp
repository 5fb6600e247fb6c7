// Shell benchmark: the system data's byte form, the hand-over round trip
// (build, write to video memory, check and restore) and pack-file lookups.
// Prints one line per measure.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "no_options.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "shell/system/handover.h"
#include "shell/files/pack_file.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "tools/packfile/packfile.h"
#include "per_second.h"
#include "tests/support/temp_dir.h"

// Times three pieces of the shell that need no drawn frame. main builds a pack of small files in a
// temporary folder and makes that the disc root before the kernel run, because Body opens the pack
// by name. Body then puts each measure through PerSecond as a lambda, and a hand-over or lookup
// with the wrong result ends the process with status 1.
const TitleConfig kTitleConfig = {kTitleAlder, nullptr, 0, nullptr, nullptr};
// No music or effects of its own.
const TitleSoundConfig kTitleSoundConfig = {};

namespace {

int Body(SceSize, void*) {
  CSystemData sd;
  double forms = PerSecond(20000, [&] {
    // A new stream each round, so Load reads just the form written a line earlier.
    CMemoryStream s;
    s.WriteObject(sd);
    sd.Load(s);
  });
  std::printf("system data save+load per second: %.0f\n", forms);

  // Room for the system data's form and the extra hand-over bytes. It is allocated once, outside
  // the timed rounds.
  uint32_t n = CSystemData::kFormLength + kHandoverExtraBytes;
  uint8_t* block = new uint8_t[n];
  double handovers = PerSecond(2000, [&] {
    uint32_t len = 0;
    BuildHandover(&len);
    SingletonUse<CHandoverBlock> hb;
    if (hb->Read(block, n) != 1) std::exit(1);
  });
  delete[] block;
  std::printf("hand-over build+check per second: %.0f\n", handovers);

  CreateUmdIoSema();
  // Opened once, so the rounds time the lookup and not the opening.
  OpenPackFile("DATA.DPC");
  double lookups = PerSecond(200000, [] {
    // Every round asks for the same path; without this a remembered entry could answer in place of
    // a search.
    ForgetPackEntry();
    // With no buffer and length 0 the call still returns the file's size, 64 as main packed it.
    // The lower-case path with backslashes, led by the pack's name, finds
    // WINDOW/USA/KYARAMOJI.AIM.
    if (ReadPackFile("data\\window\\usa\\kyaramoji.aim", nullptr, 0) != 64) std::exit(1);
  });
  std::printf("pack lookups per second (a file two folders down, 41 folders at the root): %.0f\n", lookups);
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Measures the system data's byte form, the hand-over round trip and pack-file lookups.";
  if (int status; !bench::NoOptions(argc, argv, "bench_shell", kSummary, status)) return status;
  const std::string tmpl = testsupport::MakeTempDir("bench_shell_");
  if (tmpl.empty()) return 1;
  std::vector<packfile::Entry> files;
  // 1,600 filler files in 40 folders, which with WINDOW make 41 at the root. They hold 16 bytes,
  // so a wrong hit on one would fail the check for 64.
  for (int d = 0; d < 40; ++d) {
    for (int f = 0; f < 40; ++f) {
      files.push_back({"DIR" + std::to_string(d) + "/F" + std::to_string(f) + ".AIM", std::vector<uint8_t>(16)});
    }
  }
  files.push_back({"WINDOW/USA/KYARAMOJI.AIM", std::vector<uint8_t>(64)});
  std::vector<uint8_t> pack;
  std::string err;
  if (!packfile::Build("DATA", files, pack, err)) return 1;
  std::filesystem::create_directories(tmpl + "/PSP_GAME/USRDIR");
  // The stream is a temporary, closed at the end of this statement, so the pack is written out
  // before Body opens it.
  std::ofstream(tmpl + "/PSP_GAME/USRDIR/DATA.DPC", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
  pf::io::SetDiscRoot(tmpl);
  int status = pf::kern::Run(pf::kern::RunConfig{}, Body, nullptr, 0);
  std::filesystem::remove_all(tmpl);
  return status;
}
