// Mode 3: two heads fly out from the player along mirrored legs, then home
// on him; each writes its last 25 places into a history that its four
// followers replay 3, 6, 9 and 12 frames late, so that each drags a chain.
// A head within 24 pixels of the player ends, and so do its followers.
#include <cstring>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cp = cedar_players;

// A follower adds itself on its first step, not when its record is taken, and removes itself when
// freed. The last one out puts the bank slot back.
uint32_t cedar_m3_follower_count = 0;

namespace {

// In kRole bit 1 gives the side and a value of 4 or more a follower: role 2 is a head of the
// second side, role 6 a follower of it. kDelay is a word holding a byte offset into the history.
constexpr uint32_t kState = 72, kSub = 73, kCount = 74, kRole = 75, kDirection = 76, kLook = 77, kDelay = 78,
                   kAttribute = 37;
// One history entry is three words: x, y and direction.
constexpr uint32_t kEntryBytes = 6;

bool SecondSide(uint32_t o) { return (rd8(o + kRole) & 2) != 0; }
uint32_t History(uint32_t o) { return cedar_wram(SecondSide(o) ? kWrM3History1 : kWrM3History0); }
uint32_t Reached(uint32_t o) { return SecondSide(o) ? kWrM3Reached + 1 : kWrM3Reached; }

void SetDir(uint32_t o, uint8_t d) {
  cedar_cpu.a1 = o;
  set_w(cedar_cpu.d0, d);
  cedar_m3_set_dir();
}

// Whether any other object of this action is still out.
bool OthersOut(uint32_t o) {
  // All objects of this action have type 11, set in cedar_m3_start; the scan covers the whole of
  // pool F.
  for (int k = 0; k < kCedarPools[kPoolF].count; ++k) {
    const uint32_t f = cedar_pool_object(kPoolF, k);
    if (f != o && (rd8(f + kObjState) & (kObjActive | kObjNextPass)) && rd8(f + kObjType) == 11) return true;
  }
  return false;
}

// State 0 sets up, 2 flies the legs and then homes, 4 holds the head on the player for
// kM3ReturnFrames, and 6 frees it.
void Head() {
  const uint32_t o = cedar_cpu.a1, p = cp::Player();
  const bool second = SecondSide(o);
  switch (rd8(o + kState)) {
    case 0:
      wr8(o + kState, 2);
      wr8(o + kObjKind, 'A');
      wr32(o + kObjFrames, Addr(cp::cedar_m3_sprites));
      wr8(o + kObjHitBox, cp::kM3HitBox);
      wr8(o + kObjHits, 2);
      // A word write, so it clears the reached bytes of both sides at once.
      wr16(cedar_wram(kWrM3Reached), 0);
      cp::SetX(o, cp::X(p));
      cp::SetY(o, cp::Y(p));
      // The second side flies the mirror image: direction 1 becomes 7 and 3 becomes 5. A 0 becomes
      // 8, which cedar_m3_set_dir masks back to 0.
      wr8(o + kDirection, second ? 8 - cp::cedar_m3_legs[0][0] : cp::cedar_m3_legs[0][0]);
      // Only one of the two heads asks for the sound, so it is requested once for each action.
      if (second) cedar_snd_req_66_rumble();
      wr8(o + kCount, cp::cedar_m3_legs[0][1]);
      SetDir(o, rd8(o + kDirection));
      return;
    case 2: {
      cp::BankRequest(4);
      const uint8_t sub = rd8(o + kSub);
      // The sub-state goes up by two for each leg, so sub 2 moves on to leg 2. Homing uses 8,
      // which must stay above 2 * (kM3Legs - 1); kM3Legs can therefore be at most 4.
      if (sub < 2 * (cp::kM3Legs - 1)) {
        if (cp::CountDown(o + kCount)) {
          const int next = sub / 2 + 1;
          const uint8_t d = cp::cedar_m3_legs[next][0];
          wr8(o + kSub, sub + 2u);
          wr8(o + kCount, cp::cedar_m3_legs[next][1]);
          wr8(o + kDirection, second ? 8 - d : d);
          SetDir(o, rd8(o + kDirection));
        }
      } else if (sub == 2 * (cp::kM3Legs - 1)) {
        if (cp::CountDown(o + kCount)) {
          wr8(o + kSub, 8);
          // The first head to finish its legs releases the player; the flag keeps the second from
          // doing it again.
          if (cp::W8(kWrM3Released) == 0) {
            cp::Release();
            cp::Set8(kWrActionActive, 0);
            cp::Set8(kWrM3Released, 1);
          }
        }
      } else if (cp::Staggered()) {
        cedar_cpu.a1 = o;
        cedar_obj_dir32_to_player();
        const uint32_t d = cedar_cpu.d0 & 0xffff;
        // Folds 32 directions into 8, each centred on its group: 31, 0, 1 and 2 give 0, and 3 to 6
        // give 1. The remainder turns the 8 that comes from 31 back into 0.
        SetDir(o, uint8_t(((d + 1) / 4) % 8));
        cedar_cpu.a1 = o;
        cedar_m3_near_player();
        if ((cedar_cpu.d0 & 0xffff) == 0) {
          wr8(o + kState, 4);
          wr8(o + kSub, 0);
          // Tells the followers of this side to end; the other side has its own byte.
          cp::Set8(Reached(o), 1);
        }
      }
      cedar_cpu.a1 = o;
      cedar_obj_move();
      wr8(o + kObjCollide, 2);
      wr8(o + kObjHits, 2);
      cp::Step3(o);
      cp::DrawF(o);
      // The player down (+8 bits 2 and 3): the head returns at once.
      if ((rd8(p + kObjState) & 12) == 12) {
        wr8(o + kState, 4);
        wr8(o + kSub, 0);
        return;
      }
      const uint32_t h = History(o);
      // The newest entry is always the first, so entry n is n steps old. The ranges overlap, hence
      // memmove; the oldest entry drops out.
      std::memmove(Mem(h + kEntryBytes), Mem(h), kEntryBytes * (cp::kM3HistoryEntries - 1));
      wr16(h, uint32_t(cp::X(o)));
      wr16(h + 2, uint32_t(cp::Y(o)));
      wr16(h + 4, rd8(o + kDirection));
      return;
    }
    case 4:
      if (rd8(o + kSub) == 0) {
        cp::SetX(o, cp::X(p));
        cp::SetY(o, cp::Y(p));
        wr8(o + kCount, cp::kM3ReturnFrames);
        wr32(o + kObjScript, Addr(cp::cedar_m3_return_script));
        wr8(o + kObjKind, 'B');
        wr8(o + kSub, 2);
        cp::Restart3(o);
      } else if (!cp::CountDown(o + kCount)) {
        cp::SetX(o, cp::X(p));
        cp::SetY(o, cp::Y(p));
      } else {
        wr8(o + kState, 6);
      }
      return;
    default:
      // Without followers no one else would put the bank slot back.
      if (cedar_m3_follower_count == 0 && !OthersOut(o)) cp::BankRestore();
      cp::FreeF(o);
      return;
  }
}

// Unlike a head, a follower has no speed of its own: its place comes from the history its head
// writes.
void Follower() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kState)) {
    case 0:
      wr8(o + kObjKind, 'A');
      wr32(o + kObjFrames, Addr(cp::cedar_m3_sprites));
      wr32(o + kObjScript, Addr(cp::cedar_m3_follower_scripts[0]));
      wr8(o + kObjCollide, 2);
      wr8(o + kObjHitBox, cp::kM3HitBox);
      wr8(o + kObjHits, 2);
      wr8(o + kState, 2);
      ++cedar_m3_follower_count;
      return;
    case 2:
      wr8(o + kObjCollide, 2);
      if (cp::Staggered() && cp::W8(Reached(o)) == 1) {
        wr8(o + kState, 4);
        return;
      }
      cedar_m3_follow();
      return;
    case 4:
      wr8(o + kState, 6);
      return;
    case 6:
      cp::FreeF(o);
      // The test sees the count before it is lowered, so 1 means the last follower.
      if (cedar_m3_follower_count-- == 1) cp::BankRestore();
      return;
    default:
      return;
  }
}

}  // namespace

void cedar_m3_start() {
  cedar_m3_follower_count = 0;
  cp::Set8(kWrM3Released, 0);
  for (int i = 0; i < cp::kM3Objects; ++i) {
    const uint32_t o = cp::TakeF();
    if (o == 0) {
      // No head to release the player.
      if (i == 0) cp::EndUntaken();
      return;
    }
    cp::OwnRoutine(o, cedar_m3_chain);
    wr8(o + kObjFlags, 96);
    wr8(o + kObjType, 11);
    cp::Set8(kWrM3Taken, cp::W8(kWrM3Taken) + 1u);
    for (uint32_t f : {20u, 22u, 26u, 28u}) wr16(o + f, 0);
    // Clears the bytes from kState to kLook, so the role has to be written after it. A look of 0
    // matches the first script a follower is given.
    for (uint32_t f = kState; f <= kLook; ++f) wr8(o + f, 0);
    const uint8_t role = cp::cedar_m3_roles[i];
    wr8(o + kRole, role);
    const bool second = (role & 2) != 0;
    // A head leaves its serial for its followers to copy, so in cedar_m3_roles each head must come
    // before the followers of its side.
    if (role < 4) {
      cp::Set8(kWrM3Serials + (second ? 1 : 0), rd8(o + 39));
    } else {
      wr8(o + 39, cp::W8(kWrM3Serials + (second ? 1 : 0)));
    }
    wr8(o + kAttribute, second ? 3 : 2);
    // In bytes, not entries: a lag of 3 frames is 18 and one of 12 is 72, within the 150 bytes
    // that 25 entries take.
    wr16(o + kDelay, cp::cedar_m3_delays[i]);
  }
  // One call clears both histories, so the second must lie directly after the first in RAM. An
  // entry not yet written reads as place 0, 0.
  std::memset(Mem(cedar_wram(kWrM3History0)), 0, 2 * cp::kM3HistoryEntries * kEntryBytes);
}

void cedar_m3_chain() {
  if (rd8(cedar_cpu.a1 + kRole) < 4) {
    Head();
  } else {
    Follower();
  }
}

void cedar_m3_set_dir() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t d = uint8_t(cedar_cpu.d0) & 7;
  wr16(o + kObjSpeedX, uint32_t(cp::cedar_m3_speeds[d][0]));
  wr16(o + kObjSpeedY, uint32_t(cp::cedar_m3_speeds[d][1]));
  wr8(o + kObjFlags, cp::cedar_m3_looks[d][0]);
  wr32(o + kObjScript, Addr(cp::cedar_m3_head_scripts[cp::cedar_m3_looks[d][1]]));
  cp::Restart3(o);
}

// Answers in d0: 0 for near, 1 for not. The area is a square with its edge included, so 24 off on
// both axes is near and 25 on one is not.
void cedar_m3_near_player() {
  const uint32_t o = cedar_cpu.a1, p = cp::Player();
  const int32_t dx = cp::X(p) - cp::X(o), dy = cp::Y(p) - cp::Y(o);
  const bool near = dx >= -cp::kM3Near && dx <= cp::kM3Near && dy >= -cp::kM3Near && dy <= cp::kM3Near;
  set_w(cedar_cpu.d0, near ? 0 : 1);
}

void cedar_m3_follow() {
  const uint32_t o = cedar_cpu.a1;
  const uint32_t e = History(o) + rd16(o + kDelay);
  cp::SetX(o, int16_t(rd16(e)));
  cp::SetY(o, int16_t(rd16(e + 2)));
  const uint8_t d = rd8(e + 4) & 7;
  wr8(o + kDirection, d);
  wr8(o + kObjFlags, cp::cedar_m3_looks[d][0]);
  const uint8_t look = cp::cedar_m3_looks[d][1];
  // With the same look the script runs on; restarting it on each step would hold it at its
  // beginning.
  if (look == rd8(o + kLook)) {
    cp::Step3(o);
    cp::DrawF(o);
    return;
  }
  wr8(o + kLook, look);
  wr32(o + kObjScript, Addr(cp::cedar_m3_follower_scripts[look]));
  cp::Restart3(o);
}
