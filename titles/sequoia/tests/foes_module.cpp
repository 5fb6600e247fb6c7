// sequoia_foes: the sequoia module that stands the enemy kinds before the
// player, one at a time, for their contact sheet. ms0:/FOES.TXT names the
// kinds, a line each: the stage events that bring it (one or more ids). Once
// player 1's craft flies (a game started by the pad), the stage's events
// and clock are held, and every 90 frames the objects are cleared and the
// next line's events fired (what rides the ground, which stands with the
// clock, set 96 pixels down into sight); the craft's energy is kept full
// and it is not hit. It prints (with --log -) "foes: kind K (events ...) at N", N the
// count of frames, and "foes: done at N" after the last.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/module.h"
#include "portlayer/pad.h"
#include "shell/system/debug_print.h"
#include "tests/support/module_driver.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/record_values.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"

namespace {

constexpr int kFramesAKind = 90, kSettle = 30;

std::vector<std::vector<int>> g_kinds;
int g_frames = 0, g_flying = -1;
size_t g_next = 0;

void Stand(const std::vector<int>& events) {
  // The enemies, shots and items of the kind before cleared; the players
  // and their shots stay.
  sequoia_obj_clear_pools();
  char said[64] = "";
  size_t at = 0;
  for (const int id : events) {
    if (id < 0 || id >= sequoia_tables().stage_event_count || sequoia_tables().stage_events[id] == nullptr) continue;
    sequoia_event_id = id;
    sequoia_tables().stage_events[id]();
    if (at < sizeof said) at += size_t(std::snprintf(said + at, sizeof said - at, " %d", id));
  }
  DebugPrint("foes: kind %d (events%s) at %d\n", int(g_next), said, g_frames);
  // With the clock held the ground stands too: what rides it is brought
  // down from the field's top edge into sight.
  for (int32_t i = kGeneral; i < kSecondPool + kSecondPoolSize; ++i) {
    SequoiaObject& o = *sequoia_obj_record(i);
    if (o.kind == kKindFree || (o.hit_flags & kGroundBound) == 0) continue;
    const int32_t y9 = (((o.attr & 0x10) ? 256 : 0) + o.y - 96) & 511;
    o.y = uint8_t(y9);
    o.attr = uint8_t((o.attr & ~0x10) | ((y9 & 256) ? 0x10 : 0));
  }
}

// Each frame's pad step (port 0's, once a frame).
void FoesPadForm(int32_t port) {
  pad_update_port_sequoia(port);
  if (port != 0) return;
  ++g_frames;
  SequoiaPlayer& p = sequoia_player(0);
  if (sequoia_playing == 1 && p.state == kPlayerPlaying) {
    if (g_flying < 0) g_flying = g_frames;
    p.energy = 127;
    p.vulnerable = 0;
    sequoia_event_hold = 0xFFFF;
    const int since = g_frames - g_flying - kSettle;
    if (since >= 0 && since % kFramesAKind == 0) {
      if (g_next < g_kinds.size()) {
        Stand(g_kinds[g_next]);
        ++g_next;
      } else if (g_next == g_kinds.size()) {
        DebugPrint("foes: done at %d\n", g_frames);
        ++g_next;
      }
    }
  }
}

void FoesFrameUpdate() {
  pad_set_port_form(FoesPadForm);
  sequoia_frame_update();
}

int FoesMain(int argc, char* argv[]) {
  std::string text;
  if (moduledriver::ReadStickFile("ms0:/FOES.TXT", text)) {
    moduledriver::ForEachLine(text, [](const std::string& line) {
      std::vector<int> events;
      int id = 0, used = 0;
      for (const char* at = line.c_str(); std::sscanf(at, "%d%n", &id, &used) == 1; at += used) events.push_back(id);
      if (!events.empty()) g_kinds.push_back(events);
    });
  }
  return sequoia_main(argc, argv);
}

}  // namespace

const SequoiaModuleRecord kSequoiaModule = SequoiaRecordWithFrameUpdate(FoesFrameUpdate);

const pf::ModuleInfo pf::kModuleInfo = {"sequoia_foes", FoesMain};
