// The runner's dialog script (--dialog-script): parsed, then asked for the
// answers of every kind of dialog until it has none left.
#include <string>

#include "fuzz/fuzz.h"
#include "platform/dialogs.h"
#include "platform/memory_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pf::HostHeapScope host;
  using pf::utility::ScriptDialog;
  std::string error;
  if (pf::utility::SetDialogScript(std::string(reinterpret_cast<const char*>(data), size), error)) {
    for (int i = 0; i < 64; ++i) {
      pf::utility::NextAnswer(ScriptDialog(i % 4));
    }
  }
  pf::utility::ClearDialogScript();
  return 0;
}
