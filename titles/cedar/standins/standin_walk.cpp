// Stand-in of CEDAR's game program: the walk. The hero walks along the
// path of stage 0 with the pad and jumps; slimes hop, birds fly and
// beetles crawl towards him once he comes near (their own task, which the
// walk's task wakes once a frame); stomping one puffs it away, touching
// one knocks him back. The stage (standin_stage.cpp) streams its scenery
// and runs its objects. Half way the area changes; at the flag a tune
// plays, the score goes into the ranking record, the game ends for the
// shell's screens and the program ends the pass. A resumed checkpoint
// starts the walk where it was taken. Like the game, the walk steps the
// cheat selection on a button of function 3 and its ending watches for
// the hidden sequence.
#include <cstdio>
#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "titles/cedar/cedar.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/standins/standin_data.h"
#include "titles/cedar/standins/standin_program.h"

namespace cedar_standin {
namespace {

constexpr int kGoalX = 5100;
constexpr int kHalfWay = 2550;
constexpr int kCreatureTask = 1;
constexpr uint32_t kCreatureStack = 0x0322;
constexpr int kCreatures = 16;
constexpr int kFirstCreatureSprite = 8;
// Sizes in the attribute word: (width - 1) x 16 at bits 8-11, height at 12-15.
constexpr uint16_t kTall = 1 << 12;  // 16 x 32
constexpr uint16_t kTurned = 0x40;   // the copy at u + 128

enum Kind : uint8_t { kNone, kSlimeKind, kBirdKind, kBeetleKind };

struct Creature {
  Kind kind;
  int x, y;   // world pixels: the middle of the feet
  int vy;     // 1/16 pixels a frame
  int dir;    // -1 left, 1 right
  int timer;
  int poof;   // frames left of the puff, 0 while alive
};

struct Hero {
  int x, y;  // world pixels of the feet
  int vy;    // 1/16 pixels a frame
  bool ground;
  bool left;
  int step;
  int bumped;  // frames left of the knock-back's blink
};

Hero g_hero;
Creature g_creatures[kCreatures];
int g_camera = 0;
int g_stomps = 0;
int g_furthest = 0;  // the furthest x the hero reached

// Ten points a pixel of the way, 500 a stomp.
uint32_t Score() { return uint32_t(10 * (g_furthest < kGoalX ? g_furthest : kGoalX) + 500 * g_stomps); }

void PutBcd(uint32_t at, uint32_t value) {
  for (int i = 3; i >= 0; --i) {
    wr8(at + uint32_t(i), (value % 10) | (value / 10 % 10) << 4);
    value /= 100;
  }
}
uint32_t GetBcd(uint32_t at) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < 4; ++i) v = v * 100 + (rd8(at + i) >> 4) * 10 + (rd8(at + i) & 15);
  return v;
}

// Away from the places where walking back would stream other scenery.
constexpr Creature kStart[kCreatures] = {
    {kSlimeKind, 420, kGroundY, 0, -1, 20, 0},  {kBirdKind, 560, 120, 0, -1, 0, 0},
    {kSlimeKind, 720, kGroundY, 0, -1, 45, 0},  {kBeetleKind, 860, kGroundY, 0, -1, 0, 0},
    {kBirdKind, 980, 100, 0, -1, 30, 0},        {kSlimeKind, 1120, kGroundY, 0, -1, 5, 0},
    {kBeetleKind, 1300, kGroundY, 0, 1, 0, 0},  {kSlimeKind, 1450, kGroundY, 0, -1, 33, 0},
    {kBirdKind, 1750, 110, 0, -1, 10, 0},       {kSlimeKind, 2000, kGroundY, 0, -1, 12, 0},
    {kBeetleKind, 2950, kGroundY, 0, 1, 0, 0},  {kSlimeKind, 3200, kGroundY, 0, -1, 40, 0},
    {kBirdKind, 4150, 100, 0, -1, 20, 0},       {kBeetleKind, 4250, kGroundY, 0, -1, 0, 0},
    {kSlimeKind, 4650, kGroundY, 0, -1, 25, 0}, {kBirdKind, 5050, 110, 0, -1, 0, 0},
};

bool OnScreen(int x) { return x > g_camera - 32 && x < g_camera + 384 + 32; }
// A creature wakes once the view comes within reach.
bool Awake(int x) { return x < g_camera + 384 + 160; }

uint16_t Attr(int palette, bool turned, uint16_t size) { return uint16_t(size | (turned ? kTurned : 0) | palette); }

void StepCreature(Creature& c, int frame) {
  if (!Awake(c.x)) return;
  if (c.poof > 0) {
    --c.poof;
    if (c.poof == 0) c.kind = kNone;
    return;
  }
  switch (c.kind) {
    case kSlimeKind:
      // Hops towards the hero every second.
      if (c.y >= kGroundY && ++c.timer >= 60) {
        c.timer = 0;
        c.vy = -48;
        c.dir = g_hero.x < c.x ? -1 : 1;
        if (OnScreen(c.x)) Sound(kSoundHop);
      }
      if (c.y < kGroundY || c.vy < 0) {
        c.x += c.dir;
        c.y += c.vy / 16;
        c.vy += 4;
        if (c.y >= kGroundY) c.y = kGroundY, c.vy = 0;
      }
      break;
    case kBirdKind:
      c.x -= 1;
      c.y = 110 + ((frame + c.x) % 64 < 32 ? (frame + c.x) % 32 : 32 - (frame + c.x) % 32) - 16;
      if (OnScreen(c.x) && ++c.timer % 150 == 0) Sound(kSoundChirp);
      break;
    case kBeetleKind:
      if (frame % 2 == 0) c.x += c.dir;
      if (++c.timer >= 120) c.timer = 0, c.dir = -c.dir;
      break;
    case kNone:
      break;
  }
}

// The hero against a creature: a stomp from above puffs it, else a bump.
void Touch(Creature& c) {
  if (c.kind == kNone || c.poof > 0) return;
  if (HeroTouch(c.x, c.y - 7, 12, 7, true) == 1) {
    c.poof = 18;
    ++g_stomps;
    Sound(kSoundStomp);
  }
}

void DrawCreatures(int frame) {
  for (int i = 0; i < kCreatures; ++i) {
    const Creature& c = g_creatures[i];
    const int sprite = kFirstCreatureSprite + i;
    if (c.kind == kNone || !OnScreen(c.x)) {
      Sprite(sprite, 0, 0, 0, 0);
      continue;
    }
    uint16_t code;
    int palette;
    if (c.poof > 0) {
      code = SpriteCode(2 - c.poof / 6, kPoofRow);
      palette = kPalPoof;
    } else {
      static constexpr int kColumn[4] = {0, kSlime, kBird, kBeetle};
      static constexpr int kPalette[4] = {0, kPalSlime, kPalBird, kPalBeetle};
      const int flap = c.kind == kSlimeKind ? (c.y < kGroundY) : (frame / 8) % 2;
      code = SpriteCode(kColumn[c.kind] + flap, kCreatureRow);
      palette = kPalette[c.kind];
    }
    Sprite(sprite, ArcadeX(c.x) - 8, c.y - 16, code, Attr(palette, c.dir > 0, 0));
  }
}

// Task 1: the creatures, woken once a frame by the walk.
void CreatureTask() {
  // A task sets its own stack when it starts.
  cedar_cpu.a7 = cedar_wram(kCreatureStack);
  for (int frame = 0;; ++frame) {
    for (Creature& c : g_creatures) {
      StepCreature(c, frame);
      Touch(c);
    }
    DrawCreatures(frame);
    Wait(0);
  }
}

void StepHero() {
  const uint8_t in = InputNow(), before = InputBefore();
  Hero& h = g_hero;
  int move = 0;
  if (in & 1) move = 2;
  if (in & 2) move = -2;
  if (h.bumped > 0) --h.bumped;
  if (move != 0) {
    h.x += move;
    h.left = move < 0;
    ++h.step;
  } else {
    h.step = 0;
  }
  if (h.x < g_camera + 8) h.x = g_camera + 8;
  if (h.ground && (in & 0x20) && !(before & 0x20)) {
    h.vy = -88;
    h.ground = false;
    Sound(kSoundJump);
  }
  if (!h.ground) {
    h.y += h.vy / 16;
    h.vy += 4;
    if (h.y >= kGroundY) {
      h.y = kGroundY;
      h.vy = 0;
      h.ground = true;
    }
  }
  // The view keeps the hero between a third and a half of the screen.
  if (h.x - g_camera > 192) g_camera = h.x - 192;
}

void DrawHero(int frame) {
  const Hero& h = g_hero;
  int column = kHeroStand;
  if (!h.ground) column = kHeroJump;
  else if (h.step > 0) column = kHeroWalk + (h.step / 6) % 3;
  const bool hidden = h.bumped > 0 && (frame & 2);
  Sprite(0, ArcadeX(h.x) - 8, h.y - 32, hidden ? 0 : SpriteCode(column, 0), Attr(kPalHero, h.left, kTall));
  Sprite(1, ArcadeX(kGoalX + 40) - 8, kGroundY - 32, SpriteCode(kGoalFlag + (frame / 16) % 2, 0),
         Attr(kPalPoof, false, kTall));
}

void Hud() {
  char line[32];
  std::snprintf(line, sizeof line, "DISTANCE %4d/%d", g_hero.x < kGoalX ? g_hero.x : kGoalX, kGoalX);
  Text(2, 3, line, kPalText);
  std::snprintf(line, sizeof line, "SCORE %5u", unsigned(Score()));
  Text(23, 3, line, kPalText);
  std::snprintf(line, sizeof line, "STOMPS %2d", g_stomps);
  Text(36, 3, line, kPalText);
  if (cedar_cheat_flag != 0) {
    std::snprintf(line, sizeof line, "MODE %d", int(cedar_cheat_selection));
    Text(36, 5, line, kPalTextYellow);
  }
}

// The player object the native layer and the checkpoint read: state, y
// speed, mode, stage and area, the walk's own fields and the position
// words (in the stage).
void PlayerRecord(bool half_way) {
  const uint32_t p = cedar_wram(kPlayerObject);
  wr8(p + 8, rd8(p + 8) | 1u);
  wr16(p + 22, uint32_t(g_hero.vy));
  wr8(p + kPlayerMode, cedar_cheat_flag != 0 ? uint32_t(cedar_cheat_selection) : 0);
  wr8(p + kPlayerStage, 0);
  wr8(p + kPlayerArea, g_hero.x >= kHalfWay ? 1 : 0);
  wr8(p + kPlayerHalfWay, half_way ? 1 : 0);
  wr8(p + kPlayerStomps, uint32_t(g_stomps));
  wr16(p + kPlayerX, uint32_t(g_hero.x));
  PutBcd(p + kPlayerScore, Score());
  wr16(cedar_wram(kWrPlayerX), uint32_t(g_hero.x));
  wr16(cedar_wram(kWrPlayerY), uint32_t(g_hero.y));
  cedar_player_pos_update();
}

// A button whose program function is 3 steps the cheat selection, as the
// game's stage start does.
void CheatButtons() {
  const uint8_t* functions = cedar_program_buttons(0);
  if (functions == nullptr) return;
  const uint32_t pressed = cedar_pad_word & ~cedar_pad_word_prev;
  for (int b = 0; b < 8; ++b) {
    if (functions[b] == 3 && (pressed & kCedarButtonMasks[b]) != 0) cedar_cheat_cycle7(1);
  }
}

// The score goes into the ranking record in work RAM through its pointers:
// when it beats a rank, the entries from that rank down move one rank on
// (the last drops out) and the rank's entries take the name and score.
void EnterRanking(uint32_t score) {
  const uint32_t record = cedar_wram(kCedarRecordWorkRam);
  const auto name = [record](int k) { return rd32(record + kCedarRecordNamePointers + 4 * uint32_t(k)); };
  const auto points = [record](int k) { return rd32(record + kCedarRecordScorePointers + 4 * uint32_t(k)); };
  int rank = 0;
  while (rank < kCedarRecordEntries && score <= GetBcd(points(rank))) ++rank;
  if (rank == kCedarRecordEntries) return;
  for (int k = kCedarRecordEntries - 1; k > rank; --k) {
    std::memcpy(Mem(name(k)), Mem(name(k - 1)), 8);
    std::memcpy(Mem(points(k)), Mem(points(k - 1)), 4);
  }
  std::memcpy(Mem(name(rank)), "YOU     ", 8);
  PutBcd(points(rank), score);
  if (rank == 0) PutBcd(cedar_wram(kCedarTopScore), score);
}

}  // namespace

// Arcade x of a world x: screen column 0 is arcade x 64.
int ArcadeX(int world) { return world - g_camera + 64; }

int HeroTouch(int x, int y, int half_w, int half_h, bool harmful) {
  Hero& h = g_hero;
  const int dx = h.x - x, top = y - half_h;
  if (dx <= -half_w || dx >= half_w || h.y < top || h.y - 28 > y + half_h) return 0;
  if (harmful && h.vy > 0 && h.y < top + 8) {
    h.vy = -56;
    return 1;
  }
  if (harmful && h.bumped == 0) {
    h.bumped = 40;
    h.x += dx < 0 ? -16 : 16;
    Sound(kSoundBump);
  }
  return 2;
}

void Walk() {
  wr8(cedar_wram(kWrInGame), 1);
  cedar_attract_flag = 0;
  cedar_pause_state = 0;
  SetMenuBlock(0, 0);
  // The screen stays dark for a few frames while the walk's scene is set.
  cedar_display_blank_count = 4;
  g_hero = Hero{40, kGroundY, 0, true, false, 0, 0};
  wr8(cedar_wram(kPlayerObject) + 8, 0);
  for (int i = 0; i < kCreatures; ++i) g_creatures[i] = kStart[i];
  g_stomps = 0;
  bool half_way = false;
  // A resumed checkpoint: the walk goes on where it was taken.
  if (IsCheckpointResumePending()) {
    const uint32_t p = cedar_wram(kPlayerObject);
    std::memset(Mem(p), 0, 96);
    if (RestoreCheckpointState() == 0) {
      g_hero.x = rd16(p + kPlayerX) < kGoalX ? int(rd16(p + kPlayerX)) : 40;
      g_stomps = rd8(p + kPlayerStomps);
      half_way = rd8(p + kPlayerHalfWay) != 0;
      // The creatures he had passed stay behind.
      for (Creature& c : g_creatures) {
        if (c.x < g_hero.x + 96) c.kind = kNone;
      }
    }
    ClearCheckpointResume();
  }
  g_furthest = g_hero.x;
  g_camera = g_hero.x > 192 ? g_hero.x - 192 : 0;
  ClearSprites();
  ClearText();
  Sound(kMusicWalk);
  PlayerRecord(half_way);
  StageStart();
  cedar_cpu.d0 = kCreatureTask;
  cedar_cpu.a0 = cedar_routine_addr(CreatureTask);
  cedar_task_create();
  int goal_frames = -1;
  const bool cheat_before = cedar_cheat_flag != 0;
  for (int frame = 0;; ++frame) {
    if (goal_frames < 0) {
      StepHero();
      CheatButtons();
      if (g_hero.x > g_furthest) g_furthest = g_hero.x;
    } else {
      cedar_button_sequence_check();
      if (!cheat_before && cedar_cheat_flag != 0) Text(18, 14, "A SECRET WAY!", kPalTextYellow);
    }
    cedar_cpu.d0 = kCreatureTask;
    cedar_task_wake();
    DrawHero(frame);
    Hud();
    PlayerRecord(half_way);
    Scroll(2, g_camera, 0);
    Scroll(3, g_camera / 4, 0);
    StageFrame(g_camera, frame);
    if (!half_way && g_hero.x >= kHalfWay) {
      half_way = true;
      Sound(kSoundBell);
      Text(19, 10, "HALF WAY!", kPalTextYellow);
    }
    if (half_way && goal_frames < 0 && g_hero.x >= kHalfWay + 200) Text(19, 10, "         ", kPalText);
    if (goal_frames < 0 && g_hero.x >= kGoalX + 32) {
      goal_frames = 0;
      Sound(240);
      Sound(kMusicGoal);
      BigText(14, 10, "WELL DONE!", kPalTitle);
      // A black band at the bottom carries the last line.
      cedar_bottom_mask_flag = 1;
      Text(15, 27, "THANKS FOR WALKING", kPalText);
      EnterRanking(Score());
      // The game is over: the next pass shows the shell's end screens.
      MarkGameCleared();
      RecordPlayerScore(0);
      RecordPlayerProgress(0);
      SetGameEndedFlag();
    }
    if (goal_frames >= 0 && ++goal_frames == 300) {
      // The program ends the pass itself: the next pass starts at the title.
      cedar_program_mode = kModeProgramEnd;
      cedar_scheduler_state = 2;
    }
    Wait(1);
  }
}

}  // namespace cedar_standin
