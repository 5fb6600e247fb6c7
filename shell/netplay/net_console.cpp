/*
 * Keeps up to eight NetConsole records, one per node of the host platform, and finds the calling
 * thread's record by its node number. Net() is the way in: on first use it claims a slot, takes a
 * reference to the system data singleton and registers a cleanup that puts used slots back to
 * their defaults. A held frame is drawn through the hooks set with SetNetFrameHooks, or by
 * stepping the net windows directly when there is no render hook.
 */
#include "shell/netplay/net_console.h"

#include <new>

#include "console/display.h"
#include "platform/kern.h"
#include "shell/netplay/net_notice.h"
#include "shell/sound/sound.h"
#include "shell/system/system_data.h"

namespace {

constexpr int kConsoles = 8;

struct Slot {
  int node = -1;
  bool in_use = false;
  bool holds_singleton = false;
};
Slot g_slots[kConsoles];
NetConsole g_consoles[kConsoles];
bool g_registered = false;

NetFrameHooks g_hooks;

// The state lives as long as the module: a new run starts with none.
void ForgetConsoles() {
  for (int i = 0; i < kConsoles; ++i) {
    if (!g_slots[i].in_use) continue;
    if (g_slots[i].holds_singleton) CSystemData::Release();
    // The record is destroyed and built again in place because its atomic members rule out plain
    // assignment.
    g_consoles[i].~NetConsole();
    new (&g_consoles[i]) NetConsole();
    g_slots[i] = Slot{};
  }
}

NetConsole& Take(int i, int node) {
  Slot& s = g_slots[i];
  s.node = node;
  s.in_use = true;
  s.holds_singleton = true;
  g_consoles[i].system_data = CSystemData::Acquire();
  if (!g_registered) {
    pf::kern::AtRunEnd(ForgetConsoles);
    g_registered = true;
  }
  return g_consoles[i];
}

// g_slots and g_consoles run in parallel, so the distance from the first record is also the slot
// index.
int SlotOf(const NetConsole& c) { return int(&c - g_consoles); }

}  // namespace

NetConsole& Net() {
  const int node = pf::kern::CurrentNode();
  for (int i = 0; i < kConsoles; ++i) {
    if (g_slots[i].in_use && g_slots[i].node == node) return g_consoles[i];
  }
  for (int i = 0; i < kConsoles; ++i) {
    if (!g_slots[i].in_use) return Take(i, node);
  }
  // More consoles than a test runs: the last one is shared.
  return g_consoles[kConsoles - 1];
}

CSystemData& NetSystemData() {
  NetConsole& c = Net();
  if (c.system_data == nullptr) {
    // The singleton could not be made: a record of the console's own keeps
    // the layer's reads and writes harmless.
    static CSystemData* fallback = new (std::nothrow) CSystemData();
    return *fallback;
  }
  return *c.system_data;
}

void BindNetSystemData(CSystemData* data) {
  NetConsole& c = Net();
  Slot& s = g_slots[SlotOf(c)];
  if (s.holds_singleton) CSystemData::Release();
  // Notes whether this slot owes a Release: data passed in stays the caller's, while null goes
  // back to a singleton reference.
  s.holds_singleton = data == nullptr;
  c.system_data = data ? data : CSystemData::Acquire();
}

const NetPlayForm& NetForm() { return *Net().form; }

void SetNetFrameHooks(const NetFrameHooks& hooks) { g_hooks = hooks; }

void NetUpdateInput() {
  if (g_hooks.update_input) g_hooks.update_input();
}

void NetResetWallpaper() {
  if (g_hooks.reset_wallpaper) g_hooks.reset_wallpaper();
}

void DrawNetHeldFrame() {
  if (NetForm().held_frame_is_title_finish && g_hooks.render_frame) {
    g_hooks.render_frame();
    return;
  }
  SoundUpdate();
  NetUpdateInput();
  // The render hook steps the windows and waits for the vertical blank itself; going on would do
  // both twice in one frame.
  if (g_hooks.render_frame) {
    g_hooks.render_frame();
    return;
  }
  UpdateNetNoticeWindow();
  DrawNetNoticeWindow();
  UpdateNetErrorWindow();
  DrawNetErrorWindow();
  sceDisplayWaitVblankStart();
}
