// A small module that runs the shell's start-up and hand-over: it starts
// the shell as a title's main does, prints a digest of what it restored,
// changes its system data a little, prints a digest of what it hands over,
// and relaunches the menu program.
#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "platform/module.h"
#include "shell/handover.h"
#include "shell/pack_file.h"
#include "shell/save_buffers.h"
#include "shell/startup.h"
#include "shell/system_data.h"
#include "shell/sound_config.h"
#include "shell/title_config.h"
#include "shell/title_settings.h"

namespace {

constexpr size_t kBlockOffset = 11140;

class ShellModSettings : public CTitleSettings {
 public:
  void ResetGameSettings() override {}
  void ResetRecordTable(int32_t) override {}
  void RefreshGame() override {}
  void StoreFromGame() override {}
  void LoadIntoGame() override {}
  TitleSettingsBlock* GetSettingsBlock() override {
    return reinterpret_cast<TitleSettingsBlock*>(TitleArea() + kBlockOffset);
  }
  void ResetPlayerButtons(int32_t) override {}
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t*) override {}
  int32_t GetProgressFlag() override { return 0; }
  int32_t GetUnlockIndex(int32_t) override { return -1; }
  void ApplyUnlocks() override {}
};

ShellModSettings* g_settings = nullptr;
CTitleSettings* GetSettings() {
  if (g_settings == nullptr) g_settings = new ShellModSettings();
  return g_settings;
}
void DeleteSettings() {
  delete g_settings;
  g_settings = nullptr;
}

SystemModuleRecord g_modules[] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
};

StaticSingletonUser<CSystemData> g_system_data_user;

struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Add(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
};

// Everything the hand-over carries.
uint64_t HandedOverState(CSystemData& sd) {
  Digest d;
  CMemoryStream s;
  s.WriteObject(sd);
  d.Add(s.GetBuffer().data(), s.GetBuffer().size());
  d.Add(&sd.stats_header, sizeof sd.stats_header);
  d.Add(sd.title_words, sizeof sd.title_words);
  d.Add(TitleArea(), kTitleAreaBytes);
  d.Add(CheckpointImage(), kCheckpointImageBytes);
  return d.h;
}

int shellmod_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  SingletonUse<CSystemData> sd;
  std::printf("start launched=%d total=%llu state=%016llx\n", sd->launched_by_menu,
              static_cast<unsigned long long>(sd->raw.total),
              static_cast<unsigned long long>(HandedOverState(*sd)));
  char text[32] = {};
  ForgetPackEntry();
  int n = ReadPackFile("DATA/SHELLMOD/HELLO.TXT", text, sizeof text - 1);
  std::printf("pack %d %s\n", n, text);

  // A little play: every part of the hand-over changes.
  uint64_t t = ++sd->raw.total;
  sd->collectibles.art[1 + t % 400] = 1;
  sd->collectibles.switches.data()[t % 53] = 1;
  sd->title_options[3][1] = int32_t(t);
  sd->stats_header.first += 1;
  sd->title_words[2] += 1;
  TitleArea()[100] += 1;
  CheckpointImage()[4000] += 1;  // past the blocks, where the image keeps what it holds
  std::printf("handover state=%016llx\n", static_cast<unsigned long long>(HandedOverState(*sd)));
  std::fflush(stdout);
  RelaunchMenuProgram();
  return 0;
}

}  // namespace

const TitleConfig kTitleConfig = {17, g_modules, 3, GetSettings, DeleteSettings};
// No music or effects of its own.
const TitleSoundConfig kTitleSoundConfig = {};
const pf::ModuleInfo pf::kModuleInfo = {"shellmod", shellmod_main};
