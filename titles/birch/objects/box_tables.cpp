// The hit pass's box tables (game data of ours): 542 body boxes and 120
// attack boxes, reached by a byte offset (4 bytes a box); entry 0 of each
// is the all-zero box that never touches. A record holds four forms of
// {x, w, v, h}, made from form 0 as the pass reads them; every box is 24
// wide, so that all of them turn about the same point.
#include <array>

#include "titles/birch/birch.h"

namespace {

struct BoxRecord {
  int16_t forms[16];
};
constexpr BoxRecord MakeBox(int16_t x, int16_t w, int16_t v, int16_t h) {
  return {{x, w, v, h, int16_t(w - x), w, v, h, int16_t(w - x), w, int16_t(h - v), h, x, w, int16_t(h - v), h}};
}
constexpr BoxRecord kNoBox = MakeBox(0, 0, 0, 0);
// Bodies: a standing figure (players, enemies, the props that can be
// struck; entry 1), an item (2), a barrier from 32 pixels behind its X to
// 64 before it (3), the small target (531).
constexpr BoxRecord kFigureBody = MakeBox(12, 24, 0, 48);
constexpr BoxRecord kItemBody = MakeBox(12, 24, 0, 24);
constexpr BoxRecord kBarrierBody = MakeBox(52, 96, 0, 48);
constexpr BoxRecord kTargetBody = MakeBox(12, 24, 0, 40);
// Attacks: a figure's reach (entry 1), a shot about its ground point (2).
constexpr BoxRecord kReach = MakeBox(30, 24, 8, 32);
constexpr BoxRecord kShot = MakeBox(12, 24, 0, 24);

std::array<const int16_t*, 542> MakeBodyTable() {
  std::array<const int16_t*, 542> t{};
  t[0] = kNoBox.forms;
  t[1] = kFigureBody.forms;
  t[2] = kItemBody.forms;
  t[3] = kBarrierBody.forms;
  t[531] = kTargetBody.forms;
  return t;
}
std::array<const int16_t*, 120> MakeAttackTable() {
  std::array<const int16_t*, 120> t{};
  t[0] = kNoBox.forms;
  t[1] = kReach.forms;
  t[2] = kShot.forms;
  return t;
}
const std::array<const int16_t*, 542> kBodyBoxes = MakeBodyTable();
const std::array<const int16_t*, 120> kAttackBoxes = MakeAttackTable();

}  // namespace

BirchBoxTables birch_box_tables = {kBodyBoxes.data(), uint32_t(kBodyBoxes.size()), kAttackBoxes.data(),
                                   uint32_t(kAttackBoxes.size())};
