// Stand-in for the parts of BIRCH's object library, its players and its
// enemies that the game flow and the stage code call, keeping their
// contracts: the players' panels, the level-up check, the character's
// routine, the round-end walks' flags, the animation and draw routines
// with the contact lists, the blows' damage routines; the players walk,
// strike and jump with the pad, are knocked down and lose their lives, and
// one soldier serves every enemy: it comes, strikes and falls.
#include <array>
#include <cstring>

#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/standins/object_library.h"
#include "translate68k/runtime/instr.h"

namespace {

using namespace birch;

constexpr uint32_t kBodyBox = 34, kAttackBox = 36, kFlags = 38, kReacting = 45, kStep = 5;

// Entry places of the three players, and their colours by character.
constexpr uint16_t kEntryX[3] = {56, 184, 312};
constexpr uint8_t kBodyPalettes[3] = {2, 1, 3}, kWeaponPalettes[3] = {5, 4, 6};

// Where the players' panels start in the text layer.
constexpr uint32_t kPanels[3] = {0x408, 0xC08, 0x1408};

// The boxes: four forms of {x, w, v, h} made from form 0 (see the hit
// pass); every box 24 wide, so that all of them turn about the same point.
struct BoxRecord {
  int16_t forms[16];
};
constexpr BoxRecord MakeBox(int16_t x, int16_t w, int16_t v, int16_t h) {
  return {{x, w, v, h, int16_t(w - x), w, v, h, int16_t(w - x), w, int16_t(h - v), h, x, w, int16_t(h - v), h}};
}
constexpr BoxRecord kBodyBoxRecord = MakeBox(12, 24, 0, 48);
constexpr BoxRecord kItemBoxRecord = MakeBox(12, 24, 0, 24);
constexpr BoxRecord kAttackBoxRecord = MakeBox(30, 24, 8, 32);

std::array<const int16_t*, 542> MakeBodyTable() {
  std::array<const int16_t*, 542> t{};
  t[1] = kBodyBoxRecord.forms;
  t[2] = kItemBoxRecord.forms;
  return t;
}
std::array<const int16_t*, 120> MakeAttackTable() {
  std::array<const int16_t*, 120> t{};
  t[1] = kAttackBoxRecord.forms;
  return t;
}
const std::array<const int16_t*, 542> kBodyBoxes = MakeBodyTable();
const std::array<const int16_t*, 120> kAttackBoxes = MakeAttackTable();


uint32_t A5() { return BirchA5(); }
uint32_t Map1() { return BirchImageAddr(kScroll1Map); }
uint32_t Character(uint32_t o) { return rd8(o + kObjCharacter) % 3; }

void Draw(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw3();
}

uint8_t BcdDown(uint8_t v) {
  const uint8_t one = 1;
  ccr_set(0);
  sbcd(&one, &v);
  return v;
}

// A player at his entry place, open to the field.
void Respawn(uint32_t p) {
  const uint32_t slot = rd8(p + kPlSlot) % 3;
  wr16(p + kObjX, rd16(A5() + kCameraX) + kEntryX[slot]);
  wr16(p + kObjZ, 38 + 11 * slot);
  wr16(p + kObjHeight, 0);
  wr8(p + kObjFacing, slot == 2 ? 0x20 : 0);
  wr16(p + kPlVitality, kVitalityFull);
  wr16(p + kPlVitalityShown, kVitalityFull);
  wr16(p + kBodyBox, kBodyEntry);
  wr16(p + kAttackBox, 0);
  wr8(p + kReacting, 0);
  wr8(p + kPlReaction, 0);
  wr8(p + kPlAction, 0);
  wr8(p + kObjVisible, 1);
}

void PanelRedraw(uint32_t p) {
  for (Routine r : {birch_hud_draw_face, birch_hud_draw_name, birch_hud_draw_counter, birch_hud_draw_counter2,
                    birch_hud_draw_strip, birch_hud_draw_vitality, birch_hud_draw_score}) {
    cpu.a0 = p;
    r();
  }
}

// ---- The players in play ----------------------------------------------------------------------

constexpr uint32_t kTimer = 186;  // the stand-in's timer of a move
constexpr uint32_t kMove = 187;   // the move under way

void KnockedOut(uint32_t p) {
  if (rd8(p + kPlLives) != 0) {
    wr8(p + kPlLives, BcdDown(rd8(p + kPlLives)));
    birch_play_clock_min2();
    Respawn(p);
    cpu.a0 = p;
    birch_hud_draw_counter();
    cpu.a0 = p;
    birch_hud_draw_vitality();
    return;
  }
  wr8(p + kObjActive, 2);
  wr8(p + 2, 6);
  wr8(p + kPlSlotState, 6);
  wr8(p + kPlSlotStep, 0);
  wr8(p + kPlStruck, 0);
  wr8(p + kReacting, 0);
  wr8(p + kPlReaction, 0);
  wr8(p + kPlDefeats, 0);
}

void PlayerInPlay(uint32_t p) {
  const uint32_t a5 = A5();
  const uint32_t n = rd8(p + kPlSlot) % 3;
  const uint32_t held = rd8(a5 + kPlayerInputs + 2 * n);
  const uint32_t pressed = held & ~rd8(a5 + kPlayerInputs + 2 * n + 1);
  const uint32_t attack_object = a5 + kCharacterObjects + n * kObjectBytes;
  wr8(p + kPlHasStruck, 0);
  wr8(p + kPlStruck, 0);
  wr16(attack_object + kAttackBox, 0);
  if (rd16(p + kPlVitality) == 0) {
    // Down for a second, then up again or out of lives.
    wr8(p + kTimer, rd8(p + kTimer) + 1);
    if (rd8(p + kTimer) >= 60) {
      wr8(p + kTimer, 0);
      KnockedOut(p);
    }
    birch_standin_set_frame(p, kFrameLook + Character(p));
    if (rd8(a5 + kGameFrameCounter) & 2) Draw(p);
    return;
  }
  if (rd8(p + kObjActive) == 3) {
    // A level gained, or the stagger of a guard.
    if (rd8(p + kPlLevelUp) != 0) {
      wr8(p + kPlLevelUp, 0);
      wr8(p + kPlLevel, (rd8(p + kPlLevel) + 1) & 15);
      cpu.a0 = p;
      birch_player_by_character();
      wr16(p + kPlVitality, kVitalityFull);
      cpu.a0 = p;
      birch_hud_draw_strip();
      cpu.a0 = p;
      birch_hud_draw_vitality();
    }
    wr8(p + kObjActive, 1);
  }
  if (rd8(p + kReacting) != 0) {
    // Knocked back, away from the blow.
    const uint32_t step = rd8(p + kStep);
    wr8(p + kStep, step + 1);
    if (rd8(p + kPlReaction) >= 2) wr16(p + kObjX, rd16(p + kObjX) + (rd8(p + kObjFacing) ? 2 : uint32_t(-2)));
    if (step >= 16) {
      wr8(p + kReacting, 0);
      wr8(p + kPlReaction, 0);
    }
    cpu.a0 = p;
    birch_hud_draw_vitality();
  } else if (rd8(p + kMove) != 0) {
    wr8(p + kTimer, rd8(p + kTimer) - 1);
    if (rd8(p + kTimer) == 0) {
      wr8(p + kMove, 0);
      wr8(p + kPlAction, 0);
    } else if (rd8(p + kMove) == 1 && rd8(p + kTimer) > 4) {
      const uint32_t w = attack_object;
      wr8(w + kObjActive, 1);
      wr16(w + kObjX, rd16(p + kObjX));
      wr16(w + kObjZ, rd16(p + kObjZ));
      wr8(w + kObjFacing, rd8(p + kObjFacing));
      wr16(w + kAttackBox, kAttackEntry);
    }
  } else if (pressed & 0x10) {
    wr8(p + kMove, 1);
    wr8(p + kTimer, 12);
    wr8(p + kPlAction, rd8(p + kPlLevel) >= 4 && Character(p) == 0 ? 8 : 5);
  } else if (pressed & 0x20) {
    wr8(p + kMove, 2);
    wr8(p + kTimer, 24);
    wr8(p + kPlAction, 11);
  } else {
    // Walking: left and right along the field, up and down in depth.
    int32_t x = sx16(rd16(p + kObjX)), z = sx16(rd16(p + kObjZ));
    if (held & 0x01) x += 4, wr8(p + kObjFacing, 0);
    if (held & 0x02) x -= 4, wr8(p + kObjFacing, 0x20);
    if (held & 0x08) z -= 1;
    if (held & 0x04) z += 1;
    // The field camera keeps the player on the screen; the background's
    // classes keep him on the ground.
    z = z < 20 ? 20 : z > 90 ? 90 : z;
    wr16(p + kObjX, uint32_t(x));
    wr16(p + kObjZ, uint32_t(z));
    cpu.a0 = p;
    birch_bg_collide();
  }
  const bool walking = (held & 0x0F) != 0 && rd8(p + kMove) == 0;
  const uint32_t pose = rd8(p + kMove) != 0 ? kFrameLook : walking && (rd8(a5 + kGameFrameCounter) & 8) ? kFrameWalk
                                                                                                    : kFrameStand;
  birch_standin_set_frame(p, pose + Character(p));
  wr8(p + kObjShadow, 6);
  Draw(p);
}

// One record of the stand-in character module.
void PlayerFrame(uint32_t p) {
  switch (rd8(p + kObjActive)) {
    case 1:
    case 3:
      // Entering the round: at the entry place, then in play.
      if (rd8(p + 2) == 0) {
        Respawn(p);
        wr8(p + 2, 2);
      }
      PlayerInPlay(p);
      break;
    case 4:
      // Joined: in the field once the choice is made.
      if (rd8(p + kPlSlotState) != 4) break;
      Respawn(p);
      wr8(p + kObjActive, 1);
      PanelRedraw(p);
      break;
    default: break;
  }
}

}  // namespace

void birch_standin_scene_figure() {
  const uint32_t o = cpu.a0;
  wr16(o + kObjX, 40 + 36 * (rd8(o + kObjVariant) % 9));
  wr16(o + kObjZ, 50);
  birch_standin_set_frame(o, kFrameStand + rd8(o + kObjVariant) % 3);
  wr8(o + kObjShadow, 6);
  Draw(o);
}

void birch_standin_popup() {
  const uint32_t o = cpu.a0;
  wr16(o + kObjHeight, rd16(o + kObjHeight) + 1);
  if (rd16(o + kObjHeight) >= 40) {
    wr8(o + kObjActive, 0);
    cpu.a0 = o;
    birch_obj_free_c();
    return;
  }
  birch_standin_set_frame(o, kFramePopup);
  Draw(o);
}

BirchBoxTables birch_box_tables = {kBodyBoxes.data(), uint32_t(kBodyBoxes.size()), kAttackBoxes.data(),
                                   uint32_t(kAttackBoxes.size())};

// ---- The players -------------------------------------------------------------------------------

void birch_standin_player_frame() { PlayerFrame(cpu.a0); }

void birch_player_char_params() {
  const uint32_t c = Character(cpu.a0);
  wr8(cpu.a0 + 44, kBodyPalettes[c]);
  wr8(cpu.a0 + 181, kWeaponPalettes[c]);
}

void birch_player_char_setup() {
  wr8(cpu.a0 + 179, 255);
  wr8(cpu.a0 + 180, 255);
}

void birch_player_obj_start() {
  const uint32_t p = cpu.a0;
  wr16(p + kPlVitality, kVitalityFull);
  wr16(p + kPlVitalityShown, kVitalityFull);
  wr32(p + kPlPanel, Map1() + kPanels[rd8(p + kPlSlot) % 3]);
}

// ---- Animation, drawing and blows -----------------------------------------------------------------

void birch_standin_anim_select_chained() { birch_standin_anim_select(); }

void birch_standin_anim_start() {
  const uint32_t frame = rd8(cpu.a0 + kObjType) == 15 ? kFramePopup : kFrameSpark;
  birch_standin_set_frame(cpu.a0, frame);
}

void birch_standin_anim_tick() {
  const uint32_t o = cpu.a0;
  const uint32_t left = rd16(o + kObjDuration);
  if (left > 1) {
    wr16(o + kObjDuration, left - 1);
    return;
  }
  // The stand-in's animations are one frame long: the last.
  wr8(o + kFlags, rd8(o + kFlags) | 0x80);
  wr16(o + kObjDuration, 1);
}

void birch_standin_anim_tick_chained() { birch_standin_anim_tick(); }

void birch_enemy_blow_damage() {
  const uint32_t e = cpu.a0, p = cpu.a1;
  const uint32_t index = rd8(e + 40) & 31;
  const uint32_t damage_table = rd32(e + 112), stun_table = rd32(e + 116);
  if (stun_table != 0) wr8(p + 109, rd8(p + 109) + rd8(stun_table + index));
  const uint32_t damage = damage_table != 0 ? rd8(damage_table + index) : 0;
  wr8(p + 108, damage);
  cpu.d0 = damage;
}
