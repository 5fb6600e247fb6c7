// Save images: a checkpoint image (E001), as the hand-over or the memory
// stick gives it, taken by the save controller and built on; and the system
// data's entry (E000): the title area and the system data's serialised form,
// restored as a load restores them. The first byte chooses which. Built
// with the shell's test title and with ALDER (save_image_alder), each with
// its own settings block and checkpoint state.
#include <algorithm>
#include <cstring>

#include "fuzz/fuzz.h"
#include "fuzz/title.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/savedata.h"
#include "shell/system/serializer.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_config.h"
#include "shell/title/title_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool checkpoint = (data[0] & 1) == 0;
  fuzz::ModuleCopy in(data + 1, size - 1);
  shelltest::Diagnostics quiet;
  shelltest::RunInKernel([&] {
    fuzz::PrepareTitle();
    CreateTitleSettings();
    ResetTitleSettings();
    SingletonUse<CSystemData> sd;
    {
      CSystemData fresh;
      CMemoryStream s;
      s.WriteObject(fresh);
      sd->Load(s);
    }
    if (checkpoint) {
      SingletonUse<CSaveController> sc;
      ClearCheckpointImage();
      sc->LoadImage(CheckpointImage());  // the title's state, made
      CheckCheckpointDirectory(in.data(), uint32_t(in.size()), kTitleConfig.title_number, sc->StateSize());
      std::memcpy(CheckpointImage(), in.data(), std::min<size_t>(in.size(), kCheckpointImageBytes));
      sc->LoadImage(CheckpointImage());
      sc->BuildDirectory();
      sc->BuildImage();
      sc->ClearTitleRecord();
      sc->BuildImage();
    } else {
      const size_t area = std::min<size_t>(in.size(), kTitleAreaBytes);
      std::memset(TitleArea(), 0, kTitleAreaBytes);
      std::memcpy(TitleArea(), in.data(), area);
      CMemoryStream s;
      for (size_t i = area; i < in.size(); ++i) s.GetBuffer().PushBack(in.data()[i]);
      sd->Load(s);
      if (!s.ReadFailed()) RestoreTitleSettings();
    }
  });
  return 0;
}
