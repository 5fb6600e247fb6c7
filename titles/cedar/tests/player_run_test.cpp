// The player's own routines in a whole-module run on stage 0's stretch
// (the driver puts him at its start): scripted input walks him up its
// steps and slope, stops him at the wall, crouches, jumps over the wall and
// the pit, climbs the ladder to the ledge and walks off it; the driver
// strikes him (the armour pieces fly), stores the weakening's, the morph's,
// the form gain's and the item pose's starts in the hooks, sets the aura
// bytes and asks for a special action; his death, a second life into the
// pit, and the stage-end item's start in the third. Headless, two runs give
// the same hashes; a golden contact sheet of his poses at frames the
// first run's lines find.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "golden.h"
#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

namespace w = cedar_walk;
using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

// One "hero" line of the driver.
struct Hero {
  int frame = 0, x = 0, y = 0, state = 0, posture = 0, form = 0, frame_no = 0, hidden = 0, untouchable = 0, pieces = 0,
      lives = 0, stage = 0;
  std::string hook, input;
  char companion = '-';
  bool Air() const { return (state & 1) != 0; }
};
std::vector<Hero> Heroes(const std::string& out) {
  std::vector<Hero> v;
  for (const std::string& line : Lines(out, "hero")) {
    Hero h;
    char hook[24] = {}, input[24] = {};
    EXPECT_EQ(std::sscanf(line.c_str(),
                          "%d x=%d y=%d hook=%23s input=%23s state=%d posture=%d form=%d frame=%d hidden=%d untouchable=%d "
                          "pieces=%d companion=%c lives=%d stage=%d",
                          &h.frame, &h.x, &h.y, hook, input, &h.state, &h.posture, &h.form, &h.frame_no, &h.hidden,
                          &h.untouchable, &h.pieces, &h.companion, &h.lives, &h.stage),
              15)
        << line;
    h.hook = hook;
    h.input = input;
    v.push_back(h);
  }
  return v;
}
// The frames whose "sounds" line holds `code`.
std::vector<int> SoundFrames(const std::string& out, int code) {
  std::vector<int> frames;
  for (const std::string& line : Lines(out, "sounds")) {
    std::istringstream in(line);
    int frame = 0, c = 0;
    in >> frame;
    while (in >> c)
      if (c == code) {
        frames.push_back(frame);
        break;
      }
  }
  return frames;
}

// The pad (from frame 644, the walk's first): onto the steps and the slope
// to the wall, a crouch, a jump over the wall, on down to the pit and a
// jump over it, on to the ladder, up it to the ledge and off its end; the
// morph's walk and jump; the second life's walk into the pit.
std::string Pad() {
  return cedarrun::kStartGame +
         "@644\n180 right\n40 down\n16\n2 right cross\n69 right\n2 right cross\n160 right\n240 up\n120 right\n"
         "@2250\n60 right\n2 right cross\n40 right\n"
         "@3450\n200 right\n";
}
// The driver: unstruck by the families, put at the stretch's start (then,
// from his death on, past the stretch to the pit's edge), the strike, the
// starts stored in the hooks, the auras, the special action, his death and
// the stage-end item; the hero's line and the sounds every frame from the
// walk's start; the snaps due.
constexpr int kFrames = 4300;
std::string Drive(const std::vector<int>& snaps) {
  std::string d = "0 1 guardat 0 100000\n0 1 skip 0 41 " + std::to_string(w::kStretchX - 74) + "\n";
  const struct {
    int frame;
    const char* step;
  } steps[] = {{1500, "strike"},   {1700, "hook 0 0"}, {2200, "hook 0 1"}, {2600, "hook 0 2"},
               {2650, "hook 1 4"}, {2750, "aura 1 0"}, {2800, "aura 0 1"}, {2850, "aura 0 0"},
               {2900, "special 0"}, {3100, "hook 0 5"}, {3900, "hook 0 3"}};
  for (const auto& s : steps) d += "0 " + std::to_string(s.frame) + " " + s.step + "\n";
  d += "0 3100 skip 0 " + std::to_string(w::kStretchX - 124) + " " + std::to_string(w::kStretchPitX - 12) + "\n";
  for (int f = 640; f < kFrames; ++f) d += "0 " + std::to_string(f) + " hero\n0 " + std::to_string(f) + " sounds\n";
  for (size_t i = 0; i < snaps.size(); ++i) d += "0 " + std::to_string(snaps[i]) + " snap " + std::to_string(i + 1) + "\n";
  return d;
}

std::string RunStretch(const Scratch& s, const std::vector<int>& snaps) {
  std::ofstream(s.dir + "/input.txt") << Pad();
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << Drive(snaps);
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(testsupport::kTestBin + "/cedar_driven") + " --headless --disc " + Quoted(cedarrun::kDisc) + " --memstick " +
          s.Arg("ms") + " --frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt"),
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

using Lines_ = std::vector<Hero>;
using It = Lines_::const_iterator;
It Find(const Lines_& v, It from, const std::function<bool(const Hero&)>& f) { return std::find_if(from, v.end(), f); }

TEST(CedarPlayerRun, StageZerosStretchWalkJumpCrouchClimbStruckFormsAurasSpecialDyingPitAndTheEndItem) {
  Scratch s;
  const std::string first = RunStretch(s, {});
  const Lines_ hero = Heroes(first);
  ASSERT_GT(hero.size(), 3000u);
  const auto sounded = [&](int code, int frame) {
    for (int f : SoundFrames(first, code))
      if (f >= frame - 1 && f <= frame + 1) return true;
    return false;
  };

  // The steps, 2 pixels each, walked: his feet a pixel above each.
  const It on_steps = Find(hero, hero.begin(), [](const Hero& h) { return h.x >= w::kStretchX; });
  ASSERT_NE(on_steps, hero.end());
  const It jump = Find(hero, on_steps, [](const Hero& h) { return h.Air(); });
  ASSERT_NE(jump, hero.end());
  std::vector<int> heights;
  for (It h = on_steps; h != jump; ++h) {
    if (heights.empty() || heights.back() != h->y) heights.push_back(h->y);
    EXPECT_LE(std::abs(h->y - (h - 1)->y), 8) << h->frame;
  }
  ASSERT_GE(heights.size(), 5u);
  EXPECT_EQ(std::vector<int>(heights.begin(), heights.begin() + 5), (std::vector<int>{41, 43, 45, 47, 49}));
  // Up the slope to the raised floor, stopped by the wall (his walk goes
  // on there), a crouch.
  EXPECT_EQ(heights.back(), 65);
  const It stopped = Find(hero, on_steps, [](const Hero& h) { return h.y == 65 && h.posture == 1; });
  ASSERT_NE(stopped, hero.end());
  const int wall_x = (jump - 1)->x;
  EXPECT_LT(wall_x, w::kStretchX + 160);
  EXPECT_GE(wall_x, w::kStretchX + 150);
  int pushing = 0, crouched = 0;
  for (It h = stopped; h != jump; ++h) {
    pushing += h->x == wall_x && h->posture == 1;
    crouched += h->posture == 2;
  }
  EXPECT_GE(pushing, 10);
  EXPECT_EQ(crouched, 40);
  // The jump (sound 61 as it starts) over the wall onto the floor past it.
  EXPECT_TRUE(sounded(61, jump->frame));
  const It landed = Find(hero, jump, [](const Hero& h) { return !h.Air(); });
  ASSERT_NE(landed, hero.end());
  int peak = 0;
  for (It h = jump; h != landed; ++h) peak = std::max(peak, h->y);
  EXPECT_GT(peak, 80 + 16);
  EXPECT_EQ(landed->y, 65);
  EXPECT_GT(landed->x, w::kStretchX + 176);
  // Down the slope and the drop to the ground, the jump over the pit.
  const It pit_jump = Find(hero, landed, [](const Hero& h) { return h.Air() && h.posture == 4; });
  ASSERT_NE(pit_jump, hero.end());
  EXPECT_FALSE((pit_jump - 1)->Air());
  EXPECT_LE((pit_jump - 1)->y, 49);
  EXPECT_LT(pit_jump->x, w::kStretchPitX);
  const It over = Find(hero, pit_jump, [](const Hero& h) { return !h.Air(); });
  ASSERT_NE(over, hero.end());
  EXPECT_EQ(over->y, 41);
  EXPECT_GE(over->x, w::kStretchPitX + w::kStretchPitWidth);

  // Up the ladder on its centre column to the ledge, off its end.
  const It climb = Find(hero, over, [](const Hero& h) { return h.input == "climb"; });
  ASSERT_NE(climb, hero.end());
  const It top = Find(hero, climb, [](const Hero& h) { return h.input == "off_top"; });
  ASSERT_NE(top, hero.end());
  for (It h = climb; h != top; ++h) {
    EXPECT_EQ(h->x, w::kStretchLadderX + 16);
    EXPECT_GE(h->y, (h - 1)->y);
  }
  const It ledge = Find(hero, top, [](const Hero& h) { return h.input == "move"; });
  ASSERT_NE(ledge, hero.end());
  EXPECT_EQ(ledge->y, 177);
  const It off = Find(hero, ledge, [](const Hero& h) { return h.Air(); });
  ASSERT_NE(off, hero.end());
  EXPECT_GT(off->x, w::kStretchLadderX + 16 * 10);
  const It down = Find(hero, off, [](const Hero& h) { return !h.Air(); });
  ASSERT_NE(down, hero.end());
  EXPECT_EQ(down->y, 41);

  // Struck: knocked away from his facing (right) with the six armour
  // pieces, landing, then 120 frames of blinking.
  const It hit = Find(hero, down, [](const Hero& h) { return h.hook == "hit_air"; });
  ASSERT_NE(hit, hero.end());
  EXPECT_EQ(hit->pieces, 6);
  EXPECT_TRUE(sounded(69, hit->frame));
  const It blink = Find(hero, hit, [](const Hero& h) { return h.hook == "hit_blink"; });
  ASSERT_NE(blink, hero.end());
  EXPECT_LT(blink->x, down->x);
  const It blinked = Find(hero, blink, [](const Hero& h) { return h.hook != "hit_blink"; });
  ASSERT_NE(blinked, hero.end());
  EXPECT_NEAR(blinked->frame - blink->frame, 120, 2);
  // The weakening: form 0 for 381 frames (sound 71), blinks, form 1.
  const It weak = Find(hero, blinked, [](const Hero& h) { return h.hook == "weaken"; });
  ASSERT_NE(weak, hero.end());
  EXPECT_TRUE(sounded(71, weak->frame));
  const It strong = Find(hero, weak, [](const Hero& h) { return h.form == 1; });
  ASSERT_NE(strong, hero.end());
  EXPECT_NEAR(strong->frame - weak->frame, 381 + 40, 4);
  // The morph: the creature 8 lower, its walk and jump; undone, 8 higher.
  const It morph = Find(hero, strong, [](const Hero& h) { return h.hook == "morph"; });
  ASSERT_NE(morph, hero.end());
  EXPECT_EQ(morph->form & 4, 4);
  EXPECT_EQ(morph->y, 33);
  const It morph_air = Find(hero, morph, [](const Hero& h) { return h.Air(); });
  ASSERT_NE(morph_air, hero.end());
  EXPECT_EQ(morph_air->form & 4, 4);
  const It unshaped = Find(hero, morph, [](const Hero& h) { return (h.form & 4) == 0; });
  ASSERT_NE(unshaped, hero.end());
  EXPECT_EQ(unshaped->y, 41);
  EXPECT_GE(unshaped->frame - morph->frame, 261);
  // The form gain (sound 57), the item pose (postures 17 and 18) bringing
  // the companion.
  const std::vector<int> gains = SoundFrames(first, 57);
  ASSERT_EQ(gains.size(), 1u);
  EXPECT_GT(gains[0], unshaped->frame);
  const It pose = Find(hero, unshaped, [](const Hero& h) { return h.posture == 17; });
  ASSERT_NE(pose, hero.end());
  EXPECT_EQ(pose->input, "item_pose");
  EXPECT_EQ(pose->companion, 'i');
  const It pose18 = Find(hero, pose, [](const Hero& h) { return h.posture == 18; });
  ASSERT_NE(pose18, hero.end());
  // The first aura with sound 58; the second takes over at once, the
  // companion a frame at rest between (no sound 60); both off, it rests.
  const It aura = Find(hero, pose18, [](const Hero& h) { return h.companion == 'a'; });
  ASSERT_NE(aura, hero.end());
  EXPECT_TRUE(sounded(58, aura->frame));
  const It after = Find(hero, aura, [](const Hero& h) { return h.companion != 'a'; });
  const It full = Find(hero, aura, [](const Hero& h) { return h.companion == 'b'; });
  ASSERT_NE(full, hero.end());
  EXPECT_LE(full - after, 2);
  EXPECT_TRUE(SoundFrames(first, 60).empty());
  const It idle = Find(hero, full, [](const Hero& h) { return h.companion != 'b'; });
  ASSERT_NE(idle, hero.end());
  EXPECT_EQ(idle->companion, 'i');
  // The special action: the special pose, untouchable, its loops, then
  // the normal movement again, touchable.
  const It special = Find(hero, idle, [](const Hero& h) { return h.input == "special_pose"; });
  ASSERT_NE(special, hero.end());
  const It loops = Find(hero, special, [](const Hero& h) { return h.input == "loop3"; });
  ASSERT_NE(loops, hero.end());
  const It released = Find(hero, loops, [](const Hero& h) { return h.input == "move"; });
  ASSERT_NE(released, hero.end());
  for (It h = special; h != released; ++h) {
    if (h <= loops) {
      EXPECT_EQ(h->untouchable, 1) << h->frame;
    }
    EXPECT_EQ(h->posture, 18) << h->frame;
  }
  EXPECT_EQ(released->untouchable, 0);

  // Dying: the dying frames to 9, the life lost, the stage again.
  const It dying = Find(hero, released, [](const Hero& h) { return h.hook == "dying"; });
  ASSERT_NE(dying, hero.end());
  const It restart = Find(hero, dying, [](const Hero& h) { return h.hook == "control"; });
  ASSERT_NE(restart, hero.end());
  EXPECT_EQ((restart - 1)->frame_no, 9);
  EXPECT_EQ(restart->lives, dying->lives - 1);
  // The second life into the pit: 90 frames, the life lost.
  const It pit = Find(hero, restart, [](const Hero& h) { return h.hook == "pit_wait"; });
  ASSERT_NE(pit, hero.end());
  EXPECT_GE(pit->x, w::kStretchPitX);
  EXPECT_LT(pit->x, w::kStretchPitX + w::kStretchPitWidth);
  const It pit_fall = Find(hero, restart, [](const Hero& h) { return h.hook == "pit_fall" || h.hook == "pit_wait"; });
  const It third = Find(hero, pit, [](const Hero& h) { return h.hook == "control"; });
  ASSERT_NE(third, hero.end());
  EXPECT_EQ(third->lives, (pit - 1)->lives - 1);
  // The life lost: the restart puts him back at the stage's start.
  const It lost = Find(hero, pit, [](const Hero& h) { return h.x < w::kStretchX - 200; });
  ASSERT_NE(lost, hero.end());
  EXPECT_NEAR(lost->frame - pit_fall->frame, 90, 12);
  // The stage-end item in the third: landing, the clear pose 120 frames,
  // the clear walk, the next stage.
  const It pose_start = Find(hero, third, [](const Hero& h) { return h.hook == "clear_pose"; });
  ASSERT_NE(pose_start, hero.end());
  const It walk = Find(hero, pose_start, [](const Hero& h) { return h.hook == "clear_walk"; });
  ASSERT_NE(walk, hero.end());
  EXPECT_NEAR(walk->frame - pose_start->frame, 120, 2);
  const It next = Find(hero, walk, [](const Hero& h) { return h.stage == 1; });
  ASSERT_NE(next, hero.end());

  // The poses' snaps at frames the lines found, the same frames again.
  const std::vector<int> snaps = {on_steps->frame + 40, stopped->frame + 60,  jump->frame + 10,    climb->frame + 40,
                                  hit->frame + 3,       weak->frame + 30,     morph_air->frame + 8, pose->frame + 2,
                                  aura->frame + 20,     loops->frame + 4,     dying->frame + 12,    pose_start->frame + 30};
  const std::string second = RunStretch(s, snaps);
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));
  std::vector<std::string> pngs;
  for (size_t i = 0; i < snaps.size(); ++i) {
    const std::vector<uint32_t> frame = testsupport::ReadFrame(s.dir + "/ms/SNAP" + std::to_string(i + 1) + ".RAW");
    ASSERT_EQ(frame.size(), size_t(testsupport::kFrameW * testsupport::kFrameH)) << i;
    pngs.push_back(s.dir + "/snap" + std::to_string(i + 1) + ".png");
    testsupport::WriteRgbaPng(pngs.back(), testsupport::kFrameW, testsupport::kFrameH, frame);
  }
  const std::string dir = testsupport::kBin + "/../run/cedar_player";
  std::filesystem::create_directories(dir);
  ASSERT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", 4, pngs, 0, s.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(dir + "/contact_sheet.png", std::string(AC_GOLDEN_DIR) + "/cedar_player_run.png",
                                  "CEDAR_GOLDEN_UPDATE", "the player's poses on stage 0's stretch");
}

}  // namespace
