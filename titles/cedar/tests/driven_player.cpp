// The driver's player steps (driven_player.h).
#include "titles/cedar/tests/driven_player.h"

#include <cstdio>

#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/standins/shared.h"

namespace cedartest {
namespace {

namespace cp = cedar_players;

// Carries out the player steps of a driven run and reports the hero as one line of text.
// PlayerDriverStep picks the action by the step's command: "hero" only reads memory, through
// PrintHero, while the others store hooks, requests or mode bytes, or strike him. The hooks hold
// routine addresses, so NameOf turns an address back into a word by searching kRoutines. kStarts
// is a separate list that the hook step indexes by its second argument, so its order is part of
// the step's meaning.
struct Named {
  const char* name;
  CedarRoutine routine;
};
// The routines the hooks hold that the runs look for, by name.
const Named kRoutines[] = {
    {"control", cp::cedar_player_control},
    {"move", cp::cedar_player_move},
    {"resume", cp::cedar_player_resume_move},
    {"hands_off", cp::cedar_input_hands_off},
    {"ladder_up", cp::cedar_player_ladder_up_enter},
    {"ladder_down", cp::cedar_player_ladder_down_enter},
    {"climb", cp::cedar_player_ladder_climb},
    {"climb_down", cp::cedar_player_ladder_climb_down},
    {"ladder_top", cp::cedar_player_ladder_top},
    {"off_top", cp::cedar_player_ladder_off_top},
    {"hit_start", cp::cedar_player_hit_start},
    {"hit_air", cp::cedar_player_hit_air},
    {"hit_land", cp::cedar_player_hit_land},
    {"hit_blink", cp::cedar_player_hit_blink},
    {"die", cp::cedar_player_die},
    {"dying_start", cp::cedar_player_dying_start},
    {"dying", cp::cedar_player_dying_run},
    {"pit_fall", cp::cedar_player_pit_fall},
    {"pit_wait", cp::cedar_player_pit_wait},
    {"weaken", cp::cedar_player_weaken_run},
    {"morph", cp::cedar_player_morph_run},
    {"morphstep", cp::cedar_morphstep},
    {"end_item", cp::cedar_player_end_item},
    {"end_stand", cp::cedar_player_end_item_stand},
    {"end_wait", cp::cedar_player_end_item_wait},
    {"end_fall", cp::cedar_player_end_item_fall},
    {"end_landed", cp::cedar_player_end_item_landed},
    {"clear_start", cp::cedar_player_clear_start},
    {"clear_wait", cp::cedar_player_clear_wait},
    {"clear_pose", cp::cedar_player_clear_pose},
    {"clear_walk", cp::cedar_player_clear_walk},
    {"special_start", cp::cedar_special_start},
    {"special_land", cp::cedar_special_land},
    {"special_stand", cp::cedar_special_stand},
    {"special_pose", cp::cedar_special_pose_run},
    {"loop2", cp::cedar_special_loop2},
    {"loop3", cp::cedar_special_loop3},
    {"item_land", cp::cedar_item_pose_land},
    {"item_pose", cp::cedar_item_pose_run},
};
// The starts the hook step stores.
const CedarRoutine kStarts[] = {cp::cedar_player_weaken_start, cp::cedar_player_morph_start, cp::cedar_player_form_up,
                                cp::cedar_player_end_item, cp::cedar_item_pose_start, cp::cedar_player_die};

// The first entry whose routine has this address gives the name; without one the result is
// "other", so the caller can print it unchecked. Four of the starts in kStarts (weakening, morph,
// form gain, item pose) have no entry, so a hook holding one of them prints as "other".
const char* NameOf(uint32_t address) {
  for (const Named& n : kRoutines)
    if (cedar_routine_addr(n.routine) == address) return n.name;
  return "other";
}

void PrintHero(int frame, uint32_t p) {
  int pieces = 0;
  char companion = '-';
  for (int i = 0; i < kCedarPools[kPoolG].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolG, i);
    // Records not in use are skipped, so that bytes left in them can't count as a piece or a
    // companion.
    if (!(rd8(o + obj_state) & kObjActive)) continue;
    // The armour pieces fly with motion 98; the companion is family 7's
    // kind C.
    if (rd8(o + obj_motion) == 98) ++pieces;
    // The remainder by 3 picks the letter: an offset of 0 gives i, 4 gives 4 % 3 = 1, so a, and 8
    // gives 2, so b. With several matches the last one in pool order is printed.
    if (rd8(o + obj_family) == 7 && rd8(o + obj_kind) == 'C') companion = "iab"[rd16(o + obj_state_offset) % 3];
  }
  // The places go through int16_t so that a word of 0xfff0 prints as -16 and not as 65520. The
  // arguments must keep the order of the labels in the format.
  std::printf("hero %d x=%d y=%d hook=%s input=%s state=%u posture=%u form=%u frame=%u hidden=%u untouchable=%u "
              "pieces=%d companion=%c lives=%u stage=%u\n",
              frame, int(int16_t(rd16(p + cp::kPlrX + 2))), int(int16_t(rd16(p + cp::kPlrY + 2))),
              NameOf(rd32(cedar_wram(cp::kWrPlayerHook))), NameOf(rd32(cedar_wram(cp::kWrInputHook))),
              unsigned(rd8(p + cp::kPlrState)), unsigned(rd8(cedar_wram(kWrPlayerPose))),
              unsigned(rd8(p + cp::kPlrForm)), unsigned(rd8(p + cp::kPlrFrameNo)),
              unsigned(rd8(cedar_wram(cp::kWrPlayerHidden))), unsigned(rd8(cedar_wram(cp::kWrUntouchable))), pieces,
              companion, unsigned(rd8(p + kPlLives)), unsigned(rd8(p + cp::kPlrStage)));
}

}  // namespace

// False means either that there is no player object or that the command is not a player step; the
// caller can't tell the two apart.
bool PlayerDriverStep(const moduledriver::Step& s, int frame) {
  const uint32_t p = cedar_player_object();
  if (p == 0) return false;
  if (s.command == "hero") {
    PrintHero(frame, p);
  } else if (s.command == "hook") {
    const int n = s.args[1];
    // With six starts, R runs from 0 to 5. Another R changes nothing, yet the step still counts as
    // taken.
    if (n < 0 || n >= int(sizeof kStarts / sizeof kStarts[0])) return true;
    // Only H = 0 means the player hook; every other value goes to the input hook.
    cp::cedar_player_set_hook(s.args[0] == 0 ? uint32_t(cp::kWrPlayerHook) : uint32_t(cp::kWrInputHook), kStarts[n]);
  } else if (s.command == "special") {
    wr8(p + cp::kPlrMode, uint32_t(s.args[0]));
    wr8(cedar_wram(cp::kWrSpecialReq), 1);
  } else if (s.command == "aura") {
    wr8(cedar_wram(cp::kWrAuraReq), uint32_t(s.args[0]));
    wr8(cedar_wram(cp::kWrAuraFull), uint32_t(s.args[1]));
  } else if (s.command == "strike") {
    // The guard is lifted for this one strike and then put back, so that later strikes in the run
    // meet the setting they had before.
    const bool guard = cedar_standin::strike_guard;
    cedar_standin::strike_guard = false;
    cedar_standin::StrikeHero();
    cedar_standin::strike_guard = guard;
  } else {
    return false;
  }
  return true;
}

}  // namespace cedartest
