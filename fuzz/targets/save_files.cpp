// The save utility's own files on the memory stick, as it reads them back:
// the save's record (PARAM.BIN: the data file's name and size, the check
// value and whether it is keyed, the texts), the icon (ICON0.PNG) and the
// data file the check value covers. Input: a byte of choices (the mode: a
// load without or with the player's confirmation, from a list, or the size
// query; whether the request has the save's key; a small data buffer), then
// the record and the icon, each after its length (two bytes), then the data
// file.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "console/utility.h"
#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "shell/tests/support.h"

namespace {

constexpr char kGame[] = "FUZZ00001";
constexpr char kSave[] = "E000";
constexpr uint8_t kKey[16] = {'f', 'u', 'z', 'z', 1, 2, 3, 4};
constexpr SceSize kDataBuf = 64 * 1024, kSmallDataBuf = 100, kIconBuf = 4096;

// The block and its records; the data and icon buffers are allocations of
// their own, exactly as long.
struct Block {
  SceUtilitySavedataParam p;
  char list[2][kSavedataNameSize];
  SceUtilitySavedataMsFreeInfo ms_free;
  SceUtilitySavedataMsDataInfo ms_data;
  SceUtilitySavedataUsedDataInfo utility_data;
};

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

constexpr int kModes[4] = {PSP_UTILITY_SAVEDATA_AUTOLOAD, PSP_UTILITY_SAVEDATA_LOAD, PSP_UTILITY_SAVEDATA_LISTLOAD,
                           PSP_UTILITY_SAVEDATA_SIZES};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t choices = in.U8();
  {
    pf::HostHeapScope host;
    const std::filesystem::path dir = std::filesystem::path(fuzz::MemstickRoot()) / "PSP/SAVEDATA" /
                                      (std::string(kGame) + kSave);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* file : {"PARAM.BIN", "ICON0.PNG"}) {
      const size_t n = std::min<size_t>(in.U16(), in.left());
      WriteFile(dir / file, in.rest(), n);
      for (size_t i = 0; i < n; ++i) in.U8();
    }
    WriteFile(dir / "SAVE.DAT", in.rest(), in.left());
  }
  Block* b = new (pf::ArenaAlloc(sizeof(Block))) Block{};
  SceUtilitySavedataParam& p = b->p;
  p.base.size = kSavedataParamSize;
  p.base.language = 1;
  p.mode = kModes[choices & 3];
  std::strcpy(p.gameName, kGame);
  std::strcpy(p.saveName, p.mode == PSP_UTILITY_SAVEDATA_LISTLOAD ? "" : kSave);
  std::strcpy(b->list[0], kSave);
  p.saveNameList = b->list[0];
  std::strcpy(p.fileName, "SAVE.DAT");
  p.dataBufSize = (choices & 8) ? kSmallDataBuf : kDataBuf;
  p.dataBuf = pf::ArenaAlloc(p.dataBufSize);
  if (choices & 4) std::memcpy(p.key, kKey, sizeof kKey);
  p.icon0FileData.bufSize = kIconBuf;
  p.icon0FileData.buf = pf::ArenaAlloc(kIconBuf);
  p.msFree = &b->ms_free;
  p.utilityData = &b->utility_data;
  p.msData = &b->ms_data;
  std::strcpy(b->ms_data.gameName, kGame);
  std::strcpy(b->ms_data.saveName, kSave);
  shelltest::RunInKernel([&] { fuzz::RunSavedata(p); });
  pf::ArenaFree(p.icon0FileData.buf.get());
  pf::ArenaFree(p.dataBuf.get());
  pf::ArenaFree(b);
  return 0;
}
