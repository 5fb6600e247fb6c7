// AIM images and BG placed images, as the shell takes them from memory into
// its texture table (and, for small textures, into video memory). The first
// byte chooses which.
#include "fuzz/fuzz.h"
#include "shell/graphics/aim.h"
#include "shell/graphics/sprite.h"
#include "shell/tests/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool bg = data[0] & 1;
  fuzz::ModuleCopy in(data + 1, size - 1);
  shelltest::Diagnostics quiet;
  SingletonUse<CAimManager> aim;
  if (!bg) {
    const int n = aim->Register(in.data(), uint32_t(in.size()));
    if (n >= 0) {
      int w, h;
      aim->GetSize(n, &w, &h);
      aim->GetTextureSize(n, &w, &h);
      aim->FixToEdram(n);
      aim->Reload(n);
    }
  } else {
    SingletonUse<CSpriteMng> sprites;
    sprites->LoadBgMemory(in.data(), uint32_t(in.size()), data[0] >> 1 & 3);
    sprites->ReleaseBg(CSpriteMng::kBgSlots);
  }
  aim->ReleaseAll();
  return 0;
}
