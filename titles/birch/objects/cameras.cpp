// The play field's two cameras: the field camera follows the players along
// SCROLL 2 (only rightwards), streams its columns in from the stage's
// blocks, and at the round's right limit locks the screen and writes
// invisible walls into the collision attributes; the far camera moves
// SCROLL 3 at a parallax speed and applies the stage's far events. Also the
// scroll registers' start values and the cameras' start.
#include "titles/birch/data/program_data.h"
#include "titles/birch/objects/stages.h"

namespace {

using namespace birch;

uint32_t A5() { return BirchA5(); }
uint32_t Field() { return A5() + kFieldCamera; }
uint32_t Far() { return A5() + kFarCamera; }
uint32_t Player(uint32_t i) { return A5() + kPlayers + i * kPlayerBytes; }
// X is kept in whole pixels in the low word of the 32-bit kCamX, hence the + 2; the high word is
// no fraction, so movement smaller than a pixel is lost.
uint32_t CamX(uint32_t cam) { return rd16(cam + kCamX + 2); }
void SetCamX(uint32_t cam, uint32_t x) { wr16(cam + kCamX + 2, x); }

constexpr uint32_t kPlCarrier = 92, kPlRideLink = 60;

// ---- Column streaming -------------------------------------------------------------------------

void CopyColumn(uint32_t list, uint32_t section, const uint16_t* blocks, uint32_t block_count, uint32_t block_bytes,
                uint32_t in_block, uint32_t dest, uint32_t cells, uint32_t code_base) {
  if (list == 0) return;
  const uint32_t block = rd8(list + section);
  // A block byte past the stage's blocks draws nothing.
  if (block >= block_count) return;
  const uint32_t source = Addr(blocks) + block * block_bytes + in_block;
  for (uint32_t i = 0; i < cells; ++i) {
    // A cell is two words: the tile code, which gets code_base added, and the attribute, copied
    // unchanged because its top six bits carry the collision class.
    wr16(dest + 4 * i, rd16(source + 4 * i) + code_base);
    wr16(dest + 4 * i + 2, rd16(source + 4 * i + 2));
  }
}

uint32_t SectionOf(uint32_t p) {
  // The high byte of p numbers its 256-pixel section and is read as signed: 0x0240 gives 2, while
  // 0x8000 and above count as left of the field and give 0.
  const int8_t s = int8_t(uint8_t(p >> 8));
  return s < 0 ? 0 : uint32_t(s);
}

// ---- Follow ---------------------------------------------------------------------------------

struct Bounds {
  // Past line a player pushes the camera; left and right are the edges that Clamp holds players
  // to. Clamps leaves line at 0 because nothing reads it after the push.
  uint32_t line, left, right;
};

bool AllWalksStarted() {
  birch_all_players_flag220();
  return cpu.d0 == 0;
}

// Records one player's wishes for this frame, from which FollowMask later picks a single camera
// step: how far he moved right, how far he is past the line, and how much room he leaves before
// the left edge.
void Push(uint32_t cam, uint32_t i, const Bounds& b) {
  const uint32_t x = rd16(Player(i) + kObjX);
  // Only a step of 1 to 15 pixels right counts. From 300 to 304 gives 4; from 300 to 296 wraps to
  // 0xFFF8 and becomes 0, as does a jump of 16 or more.
  uint32_t step = (x - rd16(cam + kCamPlayerX + 2 * i)) & 0xFFFF;
  if (step < 1 || step > 15) step = 0;
  wr16(cam + kCamPush + 2 * i, step);
  const uint32_t overshoot_at = i < 2 ? cam + kCamOvershoot + 2 * i : cam + kCamOvershoot3;
  if (x <= b.line) {
    wr16(overshoot_at, 0);
    const int32_t room = int32_t(int16_t(uint16_t(x - b.left)));
    wr16(cam + kCamRoom + 2 * i, room < 0 ? 0 : uint32_t(room));
  } else {
    const uint32_t overshoot = (x - b.line) & 0xFFFF;
    wr16(overshoot_at, overshoot);
    // A player past the line must not hold the camera back, so his room is set to 384, far more
    // than a step can be.
    wr16(cam + kCamRoom + 2 * i, 384);
    wr8(cam + kCamPushBits, rd8(cam + kCamPushBits) | (1u << i));
    // Someone further past the line than he moved is caught up by 3 extra pixels a frame: with the
    // line at 324, X 334 and a step of 4, the overshoot is 10 and the push becomes 7.
    if (overshoot > step && step != 0) wr16(cam + kCamPush + 2 * i, step + 3);
  }
  wr16(cam + kCamPlayerX + 2 * i, x);
}

void SetX(uint32_t at, uint32_t x) {
  if (at != 0) wr16(at + kObjX, x);
}

// Holds a player between the edges and moves along with him the object attached to his slot and,
// if he is carried, the one he rides. The remembered X is set as well, so that the next step is
// measured from the edge and not from where he tried to go.
void Clamp(uint32_t cam, uint32_t i, const Bounds& b) {
  const uint32_t p = Player(i);
  const uint32_t x = rd16(p + kObjX);
  const uint32_t attached = A5() + kCharacterObjects + i * kObjectBytes;
  const bool carried = rd8(p + kPlCarrier) == 1;
  const uint32_t ridden = carried ? BirchHandleAddr(rd16(p + kPlRideLink)) : 0;
  if (x < b.left) {
    SetX(p, b.left);
    wr16(cam + kCamPlayerX + 2 * i, b.left);
    SetX(attached, b.left);
    SetX(ridden, b.left);
  } else if (x > b.right) {
    // Walkers leaving at the round's end go past the edge.
    if (rd8(A5() + kRoundEnded) == 0 || !AllWalksStarted()) {
      SetX(p, b.right);
      wr16(cam + kCamPlayerX + 2 * i, b.right);
      SetX(attached, b.right);
    }
    // What he rides is held at the edge even when the walker himself may pass it.
    SetX(ridden, b.right);
  }
}

Bounds Clamps(uint32_t cam) {
  const uint32_t x = CamX(cam);
  return {0, (x + 16) & 0xFFFF, (x + 368) & 0xFFFF};
}

void FollowNone(uint32_t cam, const Bounds& start) {
  Bounds b = start;
  b.right = (CamX(cam) + 368) & 0xFFFF;
  for (uint32_t i = 0; i < 3; ++i) {
    if (rd8(Player(i) + kObjActive) == 0) continue;
    // The camera stands still here, but the positions are still remembered, so the first step
    // measured once it follows again covers one frame only.
    wr16(cam + kCamPlayerX + 2 * i, rd16(Player(i) + kObjX));
    Clamp(cam, i, b);
  }
}

// The order matters: every player's push is recorded first, then the camera moves once, and only
// then are the players held to the edges of its new position. With nobody past the line the push
// bits stay 0 and the camera does not move.
void FollowMask(uint32_t cam, uint32_t mask, const Bounds& b) {
  uint32_t count = 0, only = 0;
  for (uint32_t i = 0; i < 3; ++i)
    if (mask & (1u << i)) {
      Push(cam, i, b);
      ++count;
      only = i;
    }
  if (rd8(cam + kCamPushBits) != 0) {
    uint32_t step;
    if (count == 1) {
      step = rd16(cam + kCamPush + 2 * only);
    } else {
      // With several players the step is the least of the largest push, the largest overshoot and
      // the smallest room, so the camera never drags the rearmost one. Pushes of 7 and 0, an
      // overshoot of 10 and a room of 5 give 5.
      uint32_t p = 0, o = 0, r = 0xFFFF;
      for (uint32_t i = 0; i < 3; ++i) {
        if ((mask & (1u << i)) == 0) continue;
        const uint32_t push = rd16(cam + kCamPush + 2 * i);
        const uint32_t over = rd16(i < 2 ? cam + kCamOvershoot + 2 * i : cam + kCamOvershoot3);
        const uint32_t room = rd16(cam + kCamRoom + 2 * i);
        p = push > p ? push : p;
        o = over > o ? over : o;
        r = room < r ? room : r;
      }
      step = p < o ? p : o;
      step = step < r ? step : r;
      // A push can reach 15 + 3 = 18, so this cap only ever trims 17 and 18.
      if (rd8(A5() + kStage) == 0 && rd8(A5() + kRound) == 0 && step > 16) step = 16;
    }
    SetCamX(cam, CamX(cam) + step);
  }
  const Bounds c = Clamps(cam);
  for (uint32_t i = 0; i < 3; ++i)
    if (mask & (1u << i)) Clamp(cam, i, c);
  cpu.a0 = cam;
  birch_camera_limit();
}

void WallColumn(uint32_t x, uint32_t attribute) {
  // The map is a ring of 64 columns, 16 pixels wide and 64 bytes each, so X repeats every 1024
  // pixels: 1416 lands in column 24. An X below 0 wraps correctly too.
  const uint32_t column = BirchImageAddr(kScroll2Map) + 0x3000 + ((x >> 4) & 63) * 64;
  for (uint32_t i = 0; i < 16; ++i) {
    wr16(column + 4 * i, 0);
    wr16(column + 4 * i + 2, attribute);
  }
}

// ---- Far events and parallax ------------------------------------------------------------------

void ApplyEvent(uint32_t cam, uint32_t k, bool with_lock) {
  const uint32_t list = rd32(cam + kCamEvents);
  if (list == 0) return;
  // The list's first word counts its records; none is read past them.
  if (k >= rd16(cam + kCamEventWord)) return;
  // A record is six bytes after the count word: mode, lock, a word of layer control bits, and the
  // field X from which the next record may apply. The low six bits of the layer control copy are
  // kept.
  const uint32_t e = list + 2 + 6 * k;
  wr8(cam + kCamMode, rd8(e));
  if (with_lock) wr8(A5() + kScreenLock, rd8(e + 1));
  wr16(A5() + kLayerControlCopy, (rd16(A5() + kLayerControlCopy) & 0x3F) | rd16(e + 2));
  wr16(cam + kCamThreshold, rd16(e + 4));
}

// Gives the far camera's share of the field's movement d: 1/2, 9/16, 5/8, 11/16, 3/4, all and 1/4
// for modes 2 to 14. Each shift drops its remainder and nothing is carried over: in mode 10, 8
// pixels give 6, but 1 pixel gives 0.
int32_t Parallax(uint32_t mode, int32_t d) {
  const int32_t f = d >> 1;
  switch (mode) {
    case 2: return f;
    case 4: return f + (f >> 3);
    case 6: return f + (f >> 2);
    case 8: return f + (f >> 2) + ((f >> 2) >> 1);
    case 10: return f + (f >> 1);
    case 12: return d;
    case 14: return d >> 2;
    default: return 0;
  }
}

// The attract's and the ending's screens (stages 8-11) lay their pictures
// out from their own block lists with no limit.
uint32_t SceneList(uint32_t stage, uint32_t round, bool field) {
  if (stage >= uint32_t(kStageNumbers) || round >= kBirchStages[stage].rounds) return 0;
  return Addr(field ? kBirchStages[stage].scroll2_lists[round] : kBirchStages[stage].scroll3_lists[round]);
}

void StartCameras(uint32_t d3) {
  const uint32_t a5 = A5();
  const uint32_t stage = rd8(a5 + kStage), round = rd8(a5 + kRound);
  const uint32_t field = Field(), far = Far();
  wr16(field + 2, 0);
  wr16(field + 4, 0);
  wr32(field + kCamX, d3);
  wr32(field + kCamY, d3);
  wr16(field + kCamXBefore + 2, d3 & 0xFFFF);
  const uint8_t* sections = BirchFieldSections(stage, round);
  // The section data opens with the limit word and its block bytes follow, hence the + 2 below;
  // the scene lists have no such word.
  wr16(field + kCamLimit, sections != nullptr ? rd16(Addr(sections)) : 0);
  wr32(field + kCamSections, sections != nullptr ? Addr(sections) + 2 : SceneList(stage, round, true));

  wr16(far + 2, 0);
  wr16(far + 4, 0);
  wr32(far + kCamX, d3);
  const uint8_t* far_sections = BirchFarSections(stage, round);
  const uint32_t y = far_sections != nullptr ? rd16(Addr(far_sections)) : 0;
  // Unlike X, the far camera's Y goes into the high word.
  wr32(far + kCamY, y << 16);
  wr32(far + kCamSections, far_sections != nullptr ? Addr(far_sections) + 2 : SceneList(stage, round, false));
  wr16(a5 + kScroll3Y, y);
  wr16(a5 + kScroll3YLatched, y);
  const uint8_t* events = BirchFarEvents(stage, round);
  wr32(far + kCamEvents, events != nullptr ? Addr(events) : 0);
  wr16(far + kCamEventWord, events != nullptr ? (uint32_t(events[0]) << 8) | events[1] : 0);
  // The start applies event 0 but leaves the lock alone.
  ApplyEvent(far, 0, false);
  wr8(far + kCamEventCount, 1);
}

void ClearWords(uint32_t from, uint32_t to) {
  // The end is included, so the word at to is cleared as well.
  for (uint32_t at = from; at <= to; at += 2) wr16(A5() + at, 0);
}

}  // namespace

void birch_objs_post_pass() {
  // The field camera goes first, because the far camera takes its movement and its events from the
  // field's X before and after this step.
  birch_field_camera_step();
  birch_far_camera_step();
}

void birch_field_camera_step() {
  const uint32_t cam = Field();
  cpu.a0 = cam;
  if (rd8(cam + kCamRoutine) == 0) {
    wr8(cam + kCamRoutine, 2);
    wr8(cam + kCamBit, 16);
    for (uint32_t i = 0; i < 3; ++i) wr16(cam + kCamPlayerX + 2 * i, rd16(Player(i) + kObjX));
    wr16(cam + kCamNextColumn, 0);
    for (uint32_t i = 0; i < kFieldStartColumns; ++i) {
      cpu.a0 = cam;
      birch_field_column_draw();
      wr16(cam + kCamNextColumn, rd16(cam + kCamNextColumn) + 16);
    }
    const uint32_t left = BirchImageAddr(kScroll2Map) + 0x3FC0;
    for (uint32_t i = 0; i < 16; ++i) {
      wr16(left + 4 * i, 0x8C00);
      wr16(left + 4 * i + 2, 0);
    }
    return;
  }
  wr32(cam + kCamXBefore, rd32(cam + kCamX));
  cpu.a0 = cam;
  birch_camera_follow();
  const uint32_t x = CamX(cam);
  wr16(A5() + kScroll2X, x);
  // kCamBit holds the value bit 4 of X will have at the next column, so one column is drawn for
  // each 16 pixels. At X 16 it draws the column at 576, flips to 0, and waits for X 32.
  if ((x & 0x10) == rd8(cam + kCamBit)) {
    wr8(cam + kCamBit, rd8(cam + kCamBit) ^ 0x10);
    wr16(cam + kCamNextColumn, x + 560);
    cpu.a0 = cam;
    birch_field_column_draw();
  }
}

void birch_field_column_draw() {
  const uint32_t cam = cpu.a0;
  const uint32_t p = rd16(cam + kCamNextColumn);
  // For p = 576 this is ring column 36, filled from column 4 of the block in section 2.
  const uint32_t dest = BirchImageAddr(kScroll2Map) + 0x3000 + ((p >> 4) & 63) * 64;
  CopyColumn(rd32(cam + kCamSections), SectionOf(p), kBirchScroll2Blocks[0], kBirchScroll2BlockCount,
             kScroll2BlockBytes, ((p >> 4) & 15) * 64, dest, 16, kBlank2);
}

void birch_far_camera_step() {
  const uint32_t cam = Far();
  cpu.a0 = cam;
  if (rd8(cam + kCamRoutine) == 0) {
    wr8(cam + kCamRoutine, 2);
    wr8(cam + kCamBit, 32);
    wr16(cam + kCamNextColumn, 0);
    for (uint32_t i = 0; i < kFarStartColumns; ++i) {
      cpu.a0 = cam;
      birch_far_column_draw();
      wr16(cam + kCamNextColumn, rd16(cam + kCamNextColumn) + 32);
    }
    return;
  }
  // Events run before the movement, so a new mode already applies to this frame.
  birch_far_events_step();
  const uint32_t field = Field();
  const int32_t d = int32_t(rd32(field + kCamX) - rd32(field + kCamXBefore));
  wr32(cam + kCamX, rd32(cam + kCamX) + uint32_t(Parallax(rd8(cam + kCamMode), d)));
  const uint32_t x = CamX(cam);
  if ((x & 0x20) == rd8(cam + kCamBit)) {
    wr8(cam + kCamBit, rd8(cam + kCamBit) ^ 0x20);
    wr16(cam + kCamNextColumn, x + 480);
    cpu.a0 = cam;
    birch_far_column_draw();
  }
  wr16(A5() + kScroll3X, x);
}

void birch_far_column_draw() {
  const uint32_t cam = cpu.a0;
  const uint32_t p = rd16(cam + kCamNextColumn);
  // Eight sections of 256 bytes form the ring, each with eight columns of 32 pixels. A column's
  // eight cells take 32 bytes, so p & 0xE0 serves as the byte offset directly.
  const uint32_t dest = BirchImageAddr(kScroll3Map) + 0x3800 + ((p >> 8) & 7) * 256 + (p & 0xE0);
  CopyColumn(rd32(cam + kCamSections), SectionOf(p), kBirchScroll3Blocks[0], kBirchScroll3BlockCount,
             kScroll3BlockBytes, p & 0xE0, dest, 8, kBlank3);
}

void birch_far_events_step() {
  const uint32_t cam = Far(), field = Field();
  const uint32_t now = CamX(field), before = rd16(field + kCamXBefore + 2);
  // An event needs the field camera to be moving right and to have started the frame at the
  // threshold: with 512, a move from 510 to 514 does nothing yet, and the next move applies it.
  if (now <= before || before < rd16(cam + kCamThreshold)) return;
  const uint32_t k = rd8(cam + kCamEventCount);
  ApplyEvent(cam, k, true);
  wr8(cam + kCamEventCount, k + 1);
}

void birch_camera_follow() {
  const uint32_t cam = cpu.a0;
  const uint32_t x = CamX(cam);
  Bounds b{};
  const bool walking_off = rd8(A5() + kRoundEnded) != 0 && !AllWalksStarted();
  // While the round has ended and some walks have not started, the line moves from 224 to 96
  // pixels into the view, so the camera follows much earlier.
  b.line = (x + (walking_off ? 96 : 224)) & 0xFFFF;
  b.left = (x + 16) & 0xFFFF;
  wr8(cam + kCamPushBits, 0);
  const uint32_t mask = rd8(A5() + kPlayersIn) & 7;
  if (rd8(A5() + kScreenLock) != 0 || mask == 0) return FollowNone(cam, b);
  FollowMask(cam, mask, b);
}

void birch_camera_limit() {
  const uint32_t cam = cpu.a0;
  const uint32_t limit = rd16(cam + kCamLimit);
  if (CamX(cam) < limit) return;
  SetCamX(cam, limit);
  // The lock sends later frames through FollowNone, which does not come back here, so the walls
  // are not rewritten each frame.
  wr8(A5() + kScreenLock, 1);
  birch_camera_lock_walls();
}

void birch_camera_lock_walls() {
  const uint32_t x = CamX(Field());
  // The class is the attribute shifted right by 10: 0x8000 is class 32, which pushes left, and
  // 0x8C00 is class 35, which pushes right. Both walls thus push towards the screen.
  WallColumn(x + 416, 0x8000);
  WallColumn(x - 32, 0x8C00);
}

// ---- Scroll registers ------------------------------------------------------------------------

void birch_scroll_regs_set() {
  ClearWords(kScroll1X, kScroll3YLatched);
  StartCameras(0);
}

void birch_scroll_regs_set23() {
  ClearWords(kScroll2X, kScroll3YLatched);
  StartCameras(0);
}

void birch_scroll_regs_clear() {
  ClearWords(kScroll1X, kScroll3YLatched);
  wr32(A5() + 4912, 0);
  wr32(A5() + 4916, 0);
}

void birch_scroll_cameras_clear() {
  ClearWords(kScroll2X, kScroll3YLatched);
  for (uint32_t cam : {Field(), Far()}) {
    wr32(cam + kCamX, 0);
    wr32(cam + kCamY, 0);
  }
}

void birch_camera_start() { StartCameras(cpu.d3); }
