// The animation scripts of the player side: native data of the program.
// Where the pictures are known (the pods, the shots and their sparks) the
// scripts hold them; the ship's (a picture for each player and tilt, and
// each player's death), its attachments' and the items' scripts are
// placeholders of our own over the placeholder patterns.
#include "titles/alder/board/image_layout.h"
#include "titles/alder/players/players.h"

namespace {

// A script table under construction: entries, and where each script starts.
template <uint32_t kEntries, uint32_t kScripts>
struct Scripts {
  uint32_t e[kEntries] = {};
  uint32_t start[kScripts] = {};
  // Index of the next free entry, and once the table is built the number of entries in use. The
  // published table size comes from this, not from kEntries.
  uint32_t n = 0;
  // Frames and links go to the end of the array, so a script owns what is appended between its
  // Begin and the next one. Scripts must be built one at a time.
  constexpr void Begin(uint32_t script) { start[script] = n; }
  constexpr void Frame(uint32_t pattern, uint32_t ticks) { e[n++] = AnimFrame(pattern, ticks); }
  constexpr void Frames(uint32_t first, uint32_t last, uint32_t ticks) {
    for (uint32_t p = first; p <= last; ++p) Frame(p, ticks);
  }
  // The offset counts entries from the link itself, not from the start of the table. The pod
  // spread fills entries 0 to 19, so its link at entry 20 holds -20.
  constexpr void LinkTo(uint32_t entry) {
    e[n] = AnimLink(int32_t(entry) - int32_t(n));
    ++n;
  }
  // Links to the entry just before, an offset of -1, so a frame of the same script must already be
  // there.
  constexpr void Hold() { LinkTo(n - 1); }  // the last frame for good
};

// ---- Pods and shots ---------------------------------------------------------------------
constexpr uint32_t kShotScripts = uint32_t(ShotScript::kCount);
using ShotTable = Scripts<1024, kShotScripts>;

constexpr ShotTable MakeShots() {
  ShotTable t;
  const auto repeat = [&t](ShotScript s, uint32_t first, uint32_t last, uint32_t ticks) {
    t.Begin(uint32_t(s));
    t.Frames(first, last, ticks);
    t.LinkTo(t.start[uint32_t(s)]);
  };
  repeat(ShotScript::kPodSpread, 0x1f60, 0x1f73, 2);
  t.Begin(uint32_t(ShotScript::kMainFlight));
  t.Frame(0x2422, 0);
  t.Hold();
  repeat(ShotScript::kSpark1, 0x1c05, 0x1c09, 2);
  repeat(ShotScript::kSpark2, 0x1c0a, 0x1c0e, 2);
  repeat(ShotScript::kBombFlight, 0x2411, 0x2416, 2);
  t.Begin(uint32_t(ShotScript::kBombExplosion));
  t.Frames(0x2417, 0x2421, 4);
  // Taken after the eleven opening frames, so the link returns to the seven looping frames and the
  // opening plays once.
  const uint32_t loop = t.n;
  t.Frames(0x0775, 0x077b, 2);
  t.LinkTo(loop);
  for (uint32_t n = 0; n <= 5; ++n) {
    // The head has a case of its own, so its value need not lie next to the segments. The five
    // segment values must be consecutive in ShotScript, as n = 1 to 5 counts up from
    // kHomingSegment1.
    const ShotScript s = n == 0 ? ShotScript::kHomingHead : ShotScript(uint32_t(ShotScript::kHomingSegment1) + n - 1);
    t.Begin(uint32_t(s));
    // The six scripts interleave over 48 patterns: each takes every sixth one from its own start.
    // The head shows 0x387, 0x38d and so on to 0x3b1, the first segment 0x388, 0x38e and so on.
    for (uint32_t k = 0; k < 8; ++k) t.Frame(0x387 + n + 6 * k, 1);
    t.LinkTo(t.start[uint32_t(s)]);
  }
  t.Begin(uint32_t(ShotScript::kBurstFlight));
  // Counts down, which Frames cannot do: 0x38c to 0x388, then 0x387 is held. These are the first
  // pictures of the homing scripts, from the last segment to the head.
  for (uint32_t p = 0x38c; p >= 0x388; --p) t.Frame(p, 2);
  t.Frame(0x387, 0);
  t.Hold();
  t.Begin(uint32_t(ShotScript::kFlameBurst));
  for (uint32_t k = 0; k <= 16; ++k) t.Frame(0x14fb + 4 * k, 1);
  t.Hold();
  // This script has no link of its own: after its 19 frames come the entries of
  // kChargeHeadLaunched, whose link closes the loop. The two must stay adjacent and in this order.
  t.Begin(uint32_t(ShotScript::kChargeHead));
  t.Frames(0x245, 0x257, 1);
  t.Begin(uint32_t(ShotScript::kChargeHeadLaunched));
  t.Frames(0x288, 0x297, 1);
  t.LinkTo(t.start[uint32_t(ShotScript::kChargeHeadLaunched)]);
  repeat(ShotScript::kChargeFollower1, 0x2f8, 0x307, 1);
  repeat(ShotScript::kChargeFollower2, 0x308, 0x317, 1);
  t.Begin(uint32_t(ShotScript::kChargeEnd));
  t.Frames(0x1c41, 0x1c59, 2);
  t.Hold();
  repeat(ShotScript::kDrillHeld, 0x4a1, 0x4a8, 2);
  repeat(ShotScript::kDrillLaunched, 0x4a9, 0x530, 1);
  for (uint32_t level = 1; level <= 5; ++level) {
    const ShotScript s = ShotScript(uint32_t(ShotScript::kPierce1) + level - 1);
    // Four patterns a level, shown forward and back. Level 2 starts at 0x2054 and gives 0x2054 to
    // 0x2057, then 0x2056 and 0x2055; the link supplies 0x2054 again, so neither end picture is
    // doubled.
    const uint32_t b = 0x2050 + 4 * (level - 1);
    t.Begin(uint32_t(s));
    for (uint32_t d : {0u, 1u, 2u, 3u, 2u, 1u}) t.Frame(b + d, 3);
    t.LinkTo(t.start[uint32_t(s)]);
  }
  // The ranges follow no single step, hence the table: four patterns each for levels 1 to 3,
  // sixteen each for levels 4 and 5. Both ends are inclusive.
  constexpr uint32_t kPodFirst[5] = {0x2040, 0x2048, 0x204c, 0x298, 0x2b8},
                     kPodLast[5] = {0x2043, 0x204b, 0x204f, 0x2a7, 0x2c7};
  for (uint32_t level = 1; level <= 5; ++level) {
    repeat(ShotScript(uint32_t(ShotScript::kPodShot1) + level - 1), kPodFirst[level - 1], kPodLast[level - 1], 1);
  }
  return t;
}
constexpr ShotTable kShots = MakeShots();
static_assert(kShots.n <= 1024);

// Flame particles: A, A, B repeating, for each level and direction class.
struct FlameTable {
  uint32_t e[5 * 64 * 4];
};
constexpr FlameTable MakeFlames() {
  FlameTable t{};
  for (uint32_t level = 1; level <= 5; ++level)
    for (uint32_t i = 0; i < 64; ++i) {
      // Four entries a script, levels outermost. alder_script_flame computes the same index, so
      // the two must change together.
      const uint32_t at = ((level - 1) * 64 + i) * 4;
      // The picture turns against the direction and repeats after 32 classes: class 0 gives offset
      // 16, class 16 gives 0, class 17 wraps to 31. The B pictures lie 0xa0 on, past the A blocks
      // of all five levels (5 x 0x20). Level 1, class 0 thus has A = 0xd6d and B = 0xe0d.
      const uint32_t a = 0xd5d + 0x20 * (level - 1) + ((16 - i) & 31), b = a + 0xa0;
      t.e[at] = AnimFrame(a, 1);
      t.e[at + 1] = AnimFrame(a, 1);
      t.e[at + 2] = AnimFrame(b, 1);
      t.e[at + 3] = AnimLink(-3);
    }
  return t;
}
constexpr FlameTable kFlames = MakeFlames();

// ---- Placeholders: one pattern held, for the ranges the player side shows -----------------
struct HeldRange {
  uint32_t first, count;
};
constexpr HeldRange kHeldRanges[] = {
    {1, 2}, {19, 4}, {40, 18}, {0x1000, 128}, {0x1200, 32}, {alder::kPatternShipTilt, 2 * alder::kTiltClasses + 2}};
// Must equal the sum of the counts in kHeldRanges. If it is too small, the constant build of kHeld
// writes out of bounds and does not compile; if too large, zero entries are left at the end.
constexpr uint32_t kHeldCount = 2 + 4 + 18 + 128 + 32 + 2 * alder::kTiltClasses + 2;
struct HeldTable {
  uint32_t e[2 * kHeldCount];
};
constexpr HeldTable MakeHeld() {
  HeldTable t{};
  uint32_t n = 0;
  for (const HeldRange& r : kHeldRanges)
    for (uint32_t p = r.first; p < r.first + r.count; ++p, n += 2) {
      t.e[n] = AnimFrame(p, 0);
      t.e[n + 1] = AnimLink(-1);
    }
  return t;
}
constexpr HeldTable kHeld = MakeHeld();

// The charge indicator's scripts, one for each player and tilt class: its
// fifteen phase frames and a link back.
constexpr uint32_t kChargeScripts = 2 * alder::kTiltClasses, kChargeEntries = alder::kChargePhases + 1;
struct ChargeTable {
  uint32_t e[kChargeScripts * kChargeEntries];
};
constexpr ChargeTable MakeCharge() {
  ChargeTable t{};
  for (uint32_t s = 0; s < kChargeScripts; ++s) {
    uint32_t* script = t.e + s * kChargeEntries;
    for (uint32_t i = 0; i < alder::kChargePhases; ++i) {
      // Patterns are consecutive over all scripts, with no gap for the link, while the entries are
      // one wider per script because of it.
      script[i] = AnimFrame(alder::kPatternCharge + alder::kChargePhases * s + i, 1);
    }
    script[alder::kChargePhases] = AnimLink(-int32_t(alder::kChargePhases));
  }
  return t;
}
constexpr ChargeTable kCharge = MakeCharge();



// Here n counts the patterns of the ranges already passed, and each pattern has two entries.
// Pattern 41 passes 2 + 4 patterns and is second in its range, so its script starts at entry 14. A
// pattern outside the ranges gets the first script, that of pattern 1.
uint32_t Held(uint32_t pattern) {
  uint32_t n = 0;
  for (const HeldRange& r : kHeldRanges) {
    if (pattern >= r.first && pattern < r.first + r.count) return Addr(kHeld.e + 2 * (n + pattern - r.first));
    n += r.count;
  }
  return Addr(kHeld.e);
}

}  // namespace

// Sizes are in entries, not bytes. A table added here also needs the count below raised.
const AnimScriptTable alder_player_script_tables[] = {
    {kShots.e, kShots.n},
    {kFlames.e, 5 * 64 * 4},
    {kHeld.e, 2 * kHeldCount},
    {kCharge.e, kChargeScripts * kChargeEntries}};
const uint32_t alder_player_script_table_count = 4;

uint32_t alder_script_shot(ShotScript s) { return Addr(kShots.e + kShots.start[uint32_t(s)]); }

// The level is clamped to 1 to 5 and the class wraps at 64. The start picks one of the three
// frames to begin on; 3 or more gives 0, because the fourth entry is the link. Level 2, class 5,
// start 1 is entry (64 + 5) x 4 + 1 = 277.
uint32_t alder_script_flame(uint32_t level, uint32_t direction_class, uint32_t start) {
  const uint32_t l = level < 1 ? 1 : level > 5 ? 5 : level;
  return Addr(kFlames.e + ((l - 1) * 64 + (direction_class & 63)) * 4 + (start < 3 ? start : 0));
}

uint32_t alder_script_player_entry(uint32_t player) { return Held(player ? 2 : 1); }
uint32_t alder_script_player_death(uint32_t player) { return Held(alder::kPatternShipDeath + (player ? 1 : 0)); }
// A class past the end takes the last one. Without the clamp, the first player would run on into
// the second player's pictures, which follow directly.
uint32_t alder_script_player_tilt(uint32_t player, uint32_t tilt_class) {
  const uint32_t t = tilt_class < alder::kTiltClasses ? tilt_class : alder::kTiltClasses - 1;
  return Held(alder::kPatternShipTilt + (player ? alder::kTiltClasses : 0) + t);
}
uint32_t alder_script_overlay(uint32_t player) { return Held(player ? 41 : 40); }
// The sixteen values follow the two overlay patterns 40 and 41, and together they fill the held
// range of 18 from 40. Larger values use the picture for 0.
uint32_t alder_script_thruster(uint32_t held_bits) { return Held(42 + (held_bits < 16 ? held_bits : 0)); }
uint32_t alder_script_turret(uint32_t direction_class) { return Held(0x1000 + (direction_class & 127)); }
uint32_t alder_script_charge(uint32_t player, uint32_t tilt_class) {
  const uint32_t t = tilt_class < alder::kTiltClasses ? tilt_class : alder::kTiltClasses - 1;
  return Addr(kCharge.e + ((player ? alder::kTiltClasses : 0) + t) * kChargeEntries);
}
uint32_t alder_script_item(uint32_t kind, uint32_t sub_kind) { return Held(0x1200 + ((kind * 8 + sub_kind) & 23)); }
// The last eight of the 32 held patterns that start at 0x1200.
uint32_t alder_script_weapon_picture(uint32_t selector) { return Held(0x1218 + (selector & 7)); }

// Works on the object that a6 points to, which must be set beforehand. The pattern goes to the
// loader in d0 as four times its number, so the caller's d0 is lost.
void alder_show_pattern(uint32_t pattern) {
  wr8(cpu.a6 + kObjFrameTime, 0);
  cpu.d0 = pattern * 4;
  alder_anim_load_pattern();
  wr16(cpu.a6 + kObjPatternNumber, pattern);
}
