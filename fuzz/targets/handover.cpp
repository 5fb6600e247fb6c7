// The hand-over block and its image in video memory: the 8-byte header and
// the block (the system data's form, the statistics header, the title area,
// the checkpoint image, the title words) as the previous program left them,
// restored at start-up with the "Return" argument. The input is the header
// and the block; its checksum is made to match, so that the restore reads
// what the input holds. A refused block restarts the menu program without an
// exec record (none is asked for), which keeps the runs short. Built with
// the shell's test title and with ALDER (handover_alder), each restoring
// its own settings block and checkpoint state.
#include <algorithm>
#include <cstring>

#include "console/ge.h"
#include "fuzz/fuzz.h"
#include "fuzz/title.h"
#include "platform/memory_map.h"
#include "shell/files/file_loader.h"
#include "shell/files/pack_file.h"
#include "shell/system/checksum.h"
#include "shell/system/handover.h"
#include "shell/system/serializer.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  shelltest::Diagnostics quiet;
  shelltest::RunInKernel([&] {
    fuzz::PrepareTitle();
    CreateUmdIoSema();
    uint32_t n;
    {
      SingletonUse<CSystemData> sd;
      CSystemData fresh;
      CMemoryStream s;
      s.WriteObject(fresh);
      sd->Load(s);
      n = uint32_t(s.GetBuffer().size()) + kHandoverExtraBytes;
    }
    uint8_t* top = static_cast<uint8_t*>(sceGeEdramGetAddr()) + kHandoverTop;
    uint8_t* start = top - n - sizeof(HandoverHeader);
    std::memset(start, 0, n + sizeof(HandoverHeader));
    std::memcpy(start, data, std::min<size_t>(size, n + sizeof(HandoverHeader)));
    const uint16_t checksum = InternetChecksum(top - n, n);
    char args[10] = {'R', 'e', 't', 'u', 'r', 'n', 0, char(checksum & 0xFF), char(checksum >> 8), 0};
    char* argv[2] = {args, args + 7};
    {
      SingletonUse<CHandoverBlock> hb;
      hb->corrupted = 0;
      hb->header.corrupted = 0;
    }
    StartupRestore(2, argv);
    ClosePackFileForTests();
    for (int i = 0; i < kFileLoaderSlots; ++i) CloseFile(i);
  });
  FileLoaderResetForTests();
  return 0;
}
