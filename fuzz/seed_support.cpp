/*
 * Writes seed files below an output folder and tells through the exit status whether that worked.
 * Main stores the folder before it calls the writer, since Put builds its paths from it. Put and
 * Fail clear a shared flag instead of stopping, so the remaining seeds are still written and the
 * status becomes 1. SaveSeeds plays the test title's game inside a kernel and copies out the state
 * that leaves behind.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "console/ge.h"
#include "fuzz/seeds.h"
#include "fuzz/title.h"
#include "platform/memory_map.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/system/handover.h"
#include "shell/system/serializer.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"

namespace seeds {
namespace {

std::string g_out;
bool g_ok = true;

}  // namespace

int Main(int argc, char** argv, void (*write)()) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
    return 2;
  }
  {
    pf::HostHeapScope host;
    g_out = argv[1];
  }
  write();
  return g_ok ? 0 : 1;
}

void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  pf::HostHeapScope host;
  std::filesystem::create_directories(g_out + "/" + target);
  std::ofstream out(g_out + "/" + target + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) g_ok = false;
}

void PutText(const std::string& target, const std::string& name, const std::string& text) {
  Put(target, name, Bytes(text.begin(), text.end()));
}

Bytes Cat(const Bytes& head, const Bytes& rest) {
  Bytes b(head.size() + rest.size());
  std::copy(head.begin(), head.end(), b.begin());
  std::copy(rest.begin(), rest.end(), b.begin() + std::ptrdiff_t(head.size()));
  return b;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz seeds: %s\n", what.c_str());
  g_ok = false;
}

void SaveSeeds(const std::string& suffix) {
  shelltest::RunInKernel([&] {
    fuzz::PrepareTitle();
    CreateTitleSettings();
    ResetTitleSettings();
    ClearCheckpointImage();
    fuzz::PlayTitleGame();
    {
      SingletonUse<CSaveController> sc;
      sc->LoadImage(CheckpointImage());
      sc->BuildDirectory();
    }
    const std::string save = "save_image" + suffix;
    // The first byte tells this target's two kinds of seed apart: 0 for a checkpoint image, 1 for
    // the title area followed by the serialized system data.
    Put(save, "checkpoint", Cat({0}, Bytes(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes)));
    StoreTitleSettings();
    Bytes entry(TitleArea(), TitleArea() + kTitleAreaBytes);
    {
      SingletonUse<CSystemData> sd;
      CMemoryStream s;
      s.WriteObject(*sd);
      entry.insert(entry.end(), s.GetBuffer().data(), s.GetBuffer().data() + s.GetBuffer().size());
    }
    Put(save, "system_data", Cat({1}, entry));
    uint32_t len = 0;
    BuildHandover(&len);
    // Works out the payload's length again: the serialized system data plus the fixed extra bytes.
    uint32_t n;
    {
      SingletonUse<CSystemData> sd;
      CMemoryStream s;
      s.WriteObject(*sd);
      n = uint32_t(s.GetBuffer().size()) + kHandoverExtraBytes;
    }
    const uint8_t* top = static_cast<const uint8_t*>(sceGeEdramGetAddr()) + kHandoverTop;
    // The block ends at top, so its start is found by counting back: with n = 1000 the copy begins
    // 1000 bytes and one header below top. BuildHandover must have run first to put it there.
    Put("handover" + suffix, "return", Bytes(top - n - sizeof(HandoverHeader), top));
  });
}

}  // namespace seeds
