// The mounts: the run-in to the middle of the screen, the hold off screen,
// the hoofbeats of each gait, a stale rider link, and a ridden mount shown
// with its rider though it is on no display list.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/birch/data/char_sprites.h"
#include "titles/birch/players/char_anims.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birchtest;

constexpr uint32_t kState = 94, kPhase = 95;

uint32_t Mount(uint32_t i = 0) { return A5(kAuxObjects + i * kObjectBytes); }

void Board(int32_t scroll_x) {
  FreshBoard();
  birch_obj_pools_init();
  wr8(A5(kGameKind), 2);
  wr16(A5(kCameraX), uint32_t(scroll_x));
}

// A riderless mount as a stage event makes it.
uint32_t NewMount(int32_t x, bool left, uint8_t hold = 0) {
  const uint32_t m = Mount();
  wr8(m + kStatus, 1);
  wr8(m + kType, 0);
  wr8(m + kSubvariant, 2);
  wr8(m + kDirection, hold);
  wr8(m + kFacing, left ? 0x20 : 0);
  wr16(m + kXi, uint32_t(x));
  wr16(m + kZi, 60);
  return m;
}

// The sound codes requested since the ring's write index was `from`.
std::vector<uint32_t> Sounds(uint32_t& from) {
  std::vector<uint32_t> out;
  const uint32_t to = rd16(A5(kSoundWrite)) & 0x7E;
  for (; from != to; from = (from + 2) & 0x7E) out.push_back(rd16(A5(kSoundRing + from)));
  return out;
}

// One pass of the mount, at a frame-counter value.
std::vector<uint32_t> Pass(uint32_t m, uint32_t tick) {
  uint32_t from = rd16(A5(kSoundWrite)) & 0x7E;
  wr8(A5(kGameFrameCounter), tick);
  cpu.a0 = m;
  birch_mount_run();
  return Sounds(from);
}

TEST(BirchMount, ARiderlessMountRunsInToTheMiddleCriesAndStands) {
  struct Case {
    int32_t from;
    bool left;
  };
  for (const Case& c : {Case{-60, false}, Case{440, true}}) {
    Board(1000);
    const uint32_t m = NewMount(1000 + c.from, c.left);
    std::vector<uint32_t> hoofbeats;
    int32_t stopped_at = 0;
    uint32_t tick = 1;
    for (; tick < 200 && rd8(m + kState) != 4; ++tick) {
      for (uint32_t s : Pass(m, tick))
        if (s == 108) hoofbeats.push_back(tick);
      stopped_at = sx16(rd16(m + kXi)) - 1000;
    }
    SCOPED_TRACE(c.left ? "from the right" : "from the left");
    EXPECT_EQ(rd8(m + kPoolId), 3);
    EXPECT_EQ(rd8(m + kWork44), 24);  // palette +30 + 24
    ASSERT_EQ(rd8(m + kState), 4) << "it rears";
    EXPECT_GE(stopped_at, 189);
    EXPECT_LT(stopped_at, 195);
    EXPECT_EQ(rd8(m + kPhase), 1) << "with its cry";
    for (uint32_t t : hoofbeats) EXPECT_EQ(t % 8, 0u) << t;
    EXPECT_GE(hoofbeats.size(), 5u);
    // It rears to the end and stands.
    for (int i = 0; i < 200 && rd8(m + kState) == 4; ++i) Pass(m, ++tick);
    EXPECT_EQ(rd8(m + kState), 0);
    EXPECT_EQ(rd8(m + kStatus), 1);
    EXPECT_EQ(sx16(rd16(m + kXi)) - 1000, stopped_at) << "and stays where it stopped";
  }
  // The cry is sound 74 on the pass it stops.
  Board(0);
  const uint32_t m = NewMount(190, false);
  wr8(m + kRoutine, 2);
  wr8(m + kState, 6);
  EXPECT_EQ(Pass(m, 1), std::vector<uint32_t>{74});
}

TEST(BirchMount, AHeldMountWaitsJustOutsideTheScreen) {
  for (bool left : {true, false}) {
    Board(500);
    const uint32_t m = NewMount(700, left, 1);
    for (uint32_t t = 1; t < 20; ++t) Pass(m, t);
    EXPECT_EQ(sx16(rd16(m + kXi)), left ? 956 : 428) << left;
    EXPECT_EQ(rd8(m + kRoutine), 0);
    EXPECT_EQ(rd8(m + kStatus), 1) << "inside the release window";
    wr8(m + kDirection, 0);
    Pass(m, 20);
    EXPECT_EQ(rd8(m + kState), 6) << "then it runs in";
  }
}

TEST(BirchMount, AMountOutsideTheWindowIsReleased) {
  for (int32_t dx : {-81, -80, 463, 464}) {
    Board(300);
    const uint32_t m = NewMount(300 + dx, false);
    wr8(m + kRoutine, 2);
    Pass(m, 1);
    EXPECT_EQ(rd8(m + kStatus) != 0, dx >= -80 && dx < 464) << dx;
  }
}

// A player riding mount 0.
uint32_t Rider(uint32_t m) {
  const uint32_t p = PlayerRecord(0);
  wr8(p + kStatus, 1);
  wr8(p + kCarrier, 1);
  wr16(p + kLink, BirchHandleOf(m));
  wr16(m + kLink, BirchHandleOf(p));
  wr8(m + kVariant, 1);
  wr8(m + kRoutine, 2);
  wr16(p + kXi, 260);
  wr16(p + kZi, 50);
  return p;
}

TEST(BirchMount, HoofbeatsOfEachGait) {
  struct Case {
    const char* name;
    uint8_t state;
    bool ridden;
    std::vector<uint32_t> ticks;  // of 0-63 with sound 108
  };
  const Case cases[] = {
      {"running in", 6, false, {0, 8, 16, 24, 32, 40, 48, 56}},
      {"ridden forward", 1, true, {0, 8, 32, 40}},
      {"ridden backward", 2, true, {0, 8, 32, 40}},
      {"bolting", 7, false, {0, 16, 32, 48}},
  };
  for (const Case& c : cases) {
    Board(0);
    const uint32_t m = NewMount(100, false);
    wr8(m + kRoutine, 2);
    if (c.ridden) wr8(Rider(m) + kState, c.state);
    wr8(m + kState, c.state);
    wr8(m + kWork4, 2);
    std::vector<uint32_t> ticks;
    for (uint32_t t = 0; t < 64; ++t) {
      if (!c.ridden) wr16(m + kXi, 100);  // kept on the screen, short of the middle
      for (uint32_t s : Pass(m, t))
        if (s == 108) ticks.push_back(t);
    }
    EXPECT_EQ(ticks, c.ticks) << c.name;
  }
}

TEST(BirchMount, ARiddenMountCopiesItsRiderAndTakesItsGait) {
  Board(0);
  const uint32_t m = NewMount(100, false);
  const uint32_t p = Rider(m);
  wr8(p + kState, 5);
  wr32(p + kVx, 0x40000);
  wr32(p + kVy, 0x80000);
  Pass(m, 1);
  EXPECT_EQ(rd8(m + kState), 5);
  EXPECT_EQ(rd16(m + kXi), 260u);
  EXPECT_EQ(rd16(m + kZi), 50u);
  EXPECT_EQ(rd32(m + kVy), 0x80000u) << "the leap's speeds are the rider's";
  // While the rider's hit stop runs the mount neither moves nor animates.
  wr8(p + kHitEffect, 3);
  wr16(p + kXi, 300);
  const uint32_t frame = rd32(m + kFrame);
  Pass(m, 2);
  EXPECT_EQ(rd16(m + kXi), 260u);
  EXPECT_EQ(rd32(m + kFrame), frame);
}

TEST(BirchMount, AStaleRiderLinkEndsTheRideAndLeavesTheMountFree) {
  struct Case {
    const char* name;
    void (*spoil)(uint32_t p, uint32_t m);
  };
  const Case cases[] = {
      {"rider gone", [](uint32_t p, uint32_t) { wr8(p + kStatus, 0); }},
      {"rider on foot", [](uint32_t p, uint32_t) { wr8(p + kCarrier, 0); }},
      {"rider on the other mount", [](uint32_t p, uint32_t) { wr16(p + kLink, BirchHandleOf(Mount(1))); }},
      {"link to no rider", [](uint32_t, uint32_t m) { wr16(m + kLink, BirchHandleOf(A5(kPoolC))); }},
      {"link into a record", [](uint32_t p, uint32_t m) { wr16(m + kLink, BirchHandleOf(p + 2)); }},
  };
  for (const Case& c : cases) {
    Board(0);
    const uint32_t m = NewMount(100, false);
    const uint32_t p = Rider(m);
    wr8(m + kState, 1);
    c.spoil(p, m);
    Pass(m, 1);
    EXPECT_EQ(rd8(m + kVariant), 0) << c.name;
    EXPECT_EQ(rd16(m + kLink), 0u) << c.name;
    EXPECT_EQ(rd8(m + kState), 0) << c.name << ": it stands";
    EXPECT_EQ(rd8(m + kStatus), 1) << c.name;
  }
  // A sound link is kept.
  Board(0);
  const uint32_t m = NewMount(100, false);
  Rider(m);
  Pass(m, 1);
  EXPECT_EQ(rd8(m + kVariant), 1);
}

// The sprite builder shows a ridden mount with its rider, and a player's
// attached object before the player, though neither is on a display list.
TEST(BirchMount, ARiddenMountAndTheCompanionShowWithTheirOwner) {
  Board(0);
  const uint32_t m = NewMount(200, false);
  const uint32_t p = Rider(m);
  cpu.a0 = m;
  cpu.a4 = BirchMountAnim(0, pl::kMountStandAnim);
  birch_anim_restart();
  wr8(m + kVisible, 1);
  const uint32_t companion = A5(kPlayers + 3 * kPlayerBytes);  // the first attached object
  wr8(companion + kStatus, 1);
  wr8(companion + kVisible, 1);
  wr16(companion + kXi, 260);
  cpu.a0 = companion;
  cpu.a4 = rd32(BirchCompanionTable(0));
  birch_anim_start();
  wr16(p + 208, BirchHandleOf(companion));
  cpu.a0 = p;
  cpu.a4 = BirchCharAnimTable(2, chr::kAnimStand);
  cpu.d0 = 0;
  birch_anim_select();
  wr8(p + kVisible, 1);
  birch_obj_link_display3();
  birch_obj_table_build();
  std::vector<uint32_t> tiles;
  for (uint32_t e = birch_sys.shown_table; rd16(e + 4) != 0; e += 8) tiles.push_back(rd16(e + 4));
  const std::vector<uint32_t> expected = {sprites::CompanionTile(0), sprites::CharTile(2, sprites::kStand),
                                          sprites::MountTile(0, sprites::kMountStand)};
  for (uint32_t t : expected) EXPECT_NE(std::find(tiles.begin(), tiles.end(), t), tiles.end()) << std::hex << t;
}

}  // namespace

namespace {

// The third character's companion: it follows its owner, shows the
// special attack's palette on foot, takes the remap while its riding owner
// reacts (without the flash), and goes with an owner that left.
TEST(BirchCompanion, ItFollowsItsOwnerWithItsPalettesAndGoesWithIt) {
  Board(0);
  const uint32_t p = PlayerRecord(0);
  wr8(p + kStatus, 1);
  wr8(p + pl::kCharacter, 2);
  wr8(p + pl::kPalette2, 6);
  wr8(p + pl::kLevel, 0);
  wr8(p + pl::kLook, 255);
  wr8(p + pl::kPower, 255);
  cpu.a0 = p;
  birch_player_by_character();
  cpu.a0 = p;
  birch_player_attach_obj();
  const uint32_t c = BirchHandleAddr(rd16(p + 208));
  struct Case {
    uint8_t carrier, reaction, code, frame, flash, tick;
    uint32_t palette;
    uint32_t tile;
  };
  const Case cases[] = {
      {0, 0, 23, 0, 0, 1, 6, sprites::CompanionTile(0)},
      {0, 0, 34, 2, 40, 0, 0x17, sprites::CompanionTile(1)},  // the special: 0x17 over the flash
      {0, 0, 23, 0, 40, 4, 0, sprites::CompanionTile(0)},     // the flash's dark pass
      {0, 0, 23, 0, 40, 5, 6, sprites::CompanionTile(0)},
      {1, 0, 23, 0, 40, 8, 0, sprites::CompanionTile(0)},     // riding: it flashes too
      {1, 1, 23, 30, 40, 8, 6, sprites::CompanionTile(1)},    // riding in a reaction: no flash
  };
  for (const Case& k : cases) {
    wr8(p + kCarrier, k.carrier);
    wr8(p + kInReaction, k.reaction);
    wr8(p + kAttackId, k.code);
    wr8(p + kFrameB39, k.frame);
    wr8(p + 222, k.flash);
    wr8(A5(kGameFrameCounter), k.tick);
    wr16(p + kXi, 150 + k.frame);
    cpu.a0 = c;
    birch_companion_c2_run();
    EXPECT_EQ(rd16(c + kXi), 150u + k.frame);
    EXPECT_EQ(rd8(c + kAttribute) & 0x1F, k.palette) << int(k.code) << " " << int(k.tick);
    ASSERT_NE(rd32(c + kFrame), 0u);
    EXPECT_EQ(rd16(rd32(c + kFrame) + 14), k.tile) << int(k.frame);
  }
  // An owner gone takes the companion on its next pass.
  wr8(p + kStatus, 0);
  cpu.a0 = c;
  birch_companion_c2_run();
  EXPECT_EQ(rd8(c + kStatus), 0);
  EXPECT_EQ(rd8(c + kRoutine), 0);
}

}  // namespace
