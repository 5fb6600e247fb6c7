// Message files (.MES), loaded from the pack file as the shell loads them and
// walked as it measures them, line by line and whole.
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "shell/files/file_loader.h"
#include "shell/files/pack_file.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "shell/text/message.h"
#include "tools/packfile/packfile.h"

// Packs the input as the single entry of a pack file, then in the kernel opens that pack, loads
// the entry into slot 0, measures its messages and closes everything, since the same process runs
// the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // The scope ends before the kernel run, so the shell's own allocations are made outside it.
    pf::HostHeapScope host;
    std::vector<uint8_t> pack;
    std::string err;
    packfile::Build("DATA", {{"MESSAGE/USA/F.MES", std::vector<uint8_t>(data, data + size)}}, pack, err);
    fuzz::WriteDiscFile("PSP_GAME/USRDIR/DATA.DPC", pack.data(), pack.size());
  }
  shelltest::Diagnostics quiet;
  shelltest::RunInKernel([&] {
    CreateUmdIoSema();
    OpenPackFile("DATA.DPC");
    SingletonUse<CMessageManager> mes;
    mes->display_mode = 0;
    mes->FixLoad(0, "F.MES");
    // Caps the work per input: with a count of 300, messages 0 to 63 are walked.
    for (int i = 0; i < mes->slots[0].count && i < 64; ++i) {
      int w = 0, h = 0;
      mes->Measure(0, i, &w, &h, -1);
      const int lines = mes->CountLines(0, i);
      // Lines count from 1, and -1 above takes the whole message.
      for (int line = 1; line <= lines && line <= 4; ++line) mes->Measure(0, i, &w, &h, line);
      // FindMarker takes a reference, so a null entry must be skipped.
      if (const MessageEntry* m = mes->Message(0, i)) mes->FindMarker(*m, "#");
    }
    mes->UnloadSlots();
    ClosePackFileForTests();
    for (int i = 0; i < kFileLoaderSlots; ++i) CloseFile(i);
  });
  FileLoaderResetForTests();
  return 0;
}
