// A module for the host's tests. Its first argument picks what it does:
//   (none)    writes a pattern into video memory and starts the damson
//             version module with the argument "hello", "world"
//   hello     shows its arguments, checks the pattern, puts a hand-over
//             block at the top of video memory and starts the menu program
//             with "Return" and the block's checksum
//   Return    checks the block against the checksum it was given and ends
//   pad N     shows the pad's sample for N frames, then ends
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/ctrl.h"
#include "console/display.h"
#include "console/kernel.h"
#include "console/loader.h"
#include "platform/byte_order.h"
#include "platform/memory_map.h"
#include "platform/module.h"

namespace {

constexpr uint32_t kBlock = 256;
uint8_t* Block() { return pf::Vram() + 0x1E0000 - kBlock; }

uint16_t Sum(const uint8_t* p, uint32_t n) {
  uint32_t s = 0;
  for (uint32_t i = 0; i < n; ++i) s = (s * 31 + p[i]) & 0xFFFF;
  return uint16_t(s);
}

int Exec(const char* path, const void* args, SceSize len) {
  SceKernelLoadExecParam p{};
  p.size = sizeof p;
  p.args = len;
  p.argp = const_cast<void*>(args);
  int r = sceKernelLoadExec(path, &p);
  std::printf("LoadExec returned 0x%08x\n", unsigned(r));
  return 1;
}

int io_testmod_main(int argc, char* argv[]) {
  const char* mode = argc > 0 ? argv[0] : "";
  if (argc == 0) {
    for (uint32_t i = 0; i < 64; ++i) pf::Vram()[pf::kVramSize - 64 + i] = uint8_t(i * 3);
    static const char kArgs[] = "hello\0world";
    return Exec("disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX", kArgs, sizeof kArgs);
  }
  if (std::strcmp(mode, "hello") == 0) {
    bool ok = true;
    for (uint32_t i = 0; i < 64; ++i) ok &= pf::Vram()[pf::kVramSize - 64 + i] == uint8_t(i * 3);
    std::printf("args %d %s %s; vram %s\n", argc, argv[0], argc > 1 ? argv[1] : "-", ok ? "ok" : "bad");
    for (uint32_t i = 0; i < kBlock; ++i) Block()[i] = uint8_t(i ^ 0x5A);
    uint16_t sum = Sum(Block(), kBlock);
    uint8_t args[10] = {'R', 'e', 't', 'u', 'r', 'n', 0, 0, 0, 0};
    pf::PutLe16(args + 7, sum);
    return Exec("disc0:\\PSP_GAME\\USRDIR\\FRONTEND\\FRONTEND.PRX", args, sizeof args);
  }
  if (std::strcmp(mode, "Return") == 0 && argc > 1) {
    const uint8_t* a = reinterpret_cast<const uint8_t*>(argv[1]);
    uint16_t given = pf::Le16(a);
    std::printf("return 0x%04x; hand-over %s\n", given, given == Sum(Block(), kBlock) ? "ok" : "corrupted");
    sceKernelExitGame();
    return 0;
  }
  if (std::strcmp(mode, "pad") == 0) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    sceCtrlSetSamplingCycle(0);
    sceCtrlSetSamplingMode(PSP_CTRL_MODE_ANALOG);
    for (int f = 1; f <= frames; ++f) {
      sceDisplayWaitVblankStart();
      SceCtrlData d;
      sceCtrlPeekBufferPositive(&d, 1);
      std::printf("pad %d %05x %d %d\n", f, unsigned(d.Buttons), d.Lx, d.Ly);
    }
    sceKernelExitGame();
    return 0;
  }
  std::printf("unknown mode %s\n", mode);
  return 1;
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"io_testmod", io_testmod_main};
