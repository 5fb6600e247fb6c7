// The pack file DATA.DPC: the builder tool's lister, and the module's reader,
// which opens the pack on the disc and finds, reads and seeks entries by path.
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "shell/files/file_loader.h"
#include "shell/files/pack_file.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "tools/packfile/packfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> paths = {"DATA/A.BIN", "DATA/DIR/B.BIN", "DATA/DIR/SUB/C.BIN"};
  {
    pf::HostHeapScope host;
    std::vector<packfile::Listed> files;
    std::string err;
    if (packfile::List(data, size, files, err)) {
      for (size_t i = 0; i < files.size() && i < 16; ++i) paths.push_back(files[i].path);
    }
  }
  fuzz::WriteDiscFile("PSP_GAME/USRDIR/DATA.DPC", data, size);
  shelltest::Diagnostics quiet;
  shelltest::RunInKernel([&] {
    CreateUmdIoSema();
    OpenPackFile("DATA.DPC");
    for (const std::string& path : paths) {
      ForgetPackEntry();
      const int n = ReadPackFile(path.c_str(), nullptr, 0);
      if (n > 0 && n <= 1 << 20) {
        auto* buffer = new uint8_t[size_t(n)];
        ReadPackFile(path.c_str(), buffer, 0);
        delete[] buffer;
      }
      SeekPackFile(path.c_str(), 4);
    }
    ClosePackFileForTests();
    for (int i = 0; i < kFileLoaderSlots; ++i) CloseFile(i);
  });
  FileLoaderResetForTests();
  return 0;
}
