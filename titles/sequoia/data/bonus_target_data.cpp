// The segmented bonus target and its markers. The markers as the game
// gives them: the marker's and the pieces' templates (counted general and
// second-pool records that ride the ground and never collide), their
// scripts and routine ids, and the three events' rows. Their art, and the
// target's template and scripts, are placeholder data of ours: the target
// a beacon of the markers' art, riding the ground on the field's top row,
// 72 hit points a segment, its wide box of 80 x 16 first, its first
// volley in 200 calls and its first curving shot in 40, points entry 103;
// the art on the first object sheet's second half (attribute 0x20).
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"

namespace {

constexpr uint16_t kMarkerStep = 513, kPieceSteps = 514, kSegmentStep = 292, kSegmentDestroyed = 293;
constexpr uint8_t kFlashA = 38, kFlashB = 39, kPieceAttr = 41;

// Code 134 flashing, two frames in each attribute, then its routine.
constexpr uint8_t kMarkerScript[] = {SEQ_STEP(2, 134, kFlashA, 0, 0), SEQ_STEP(2, 134, kFlashB, 0, 0),
                                     SEQ_CALL(kMarkerStep), SEQ_END};
// A piece's three codes, four frames each, then its routine.
constexpr uint8_t kPiece[3][3 * 7 + 4] = {
    {SEQ_STEP(4, 131, kPieceAttr, 0, 0), SEQ_STEP(4, 132, kPieceAttr, 0, 0), SEQ_STEP(4, 133, kPieceAttr, 0, 0),
     SEQ_CALL(kPieceSteps), SEQ_END},
    {SEQ_STEP(4, 139, kPieceAttr, 0, 0), SEQ_STEP(4, 140, kPieceAttr, 0, 0), SEQ_STEP(4, 141, kPieceAttr, 0, 0),
     SEQ_CALL(kPieceSteps + 1), SEQ_END},
    {SEQ_STEP(4, 147, kPieceAttr, 0, 0), SEQ_STEP(4, 148, kPieceAttr, 0, 0), SEQ_STEP(4, 149, kPieceAttr, 0, 0),
     SEQ_CALL(kPieceSteps + 2), SEQ_END},
};

// Kind 16, riding the ground without collisions, 1 hit point, a box of
// 7 x 7, points entry 23, on the field's top row.
SequoiaTemplate Tpl(uint8_t attr, const uint8_t* start) {
  uint8_t b[28] = {};
  b[1] = attr, b[3] = 255, b[8] = 16, b[9] = 4, b[11] = 1;
  b[12] = b[13] = 7;
  b[23] = 23;
  return sequoia_template(b, sequoia_page0_script(kScriptExplode), start);
}

const SequoiaTemplate kMarker = Tpl(kFlashA, kMarkerScript);

constexpr uint8_t kSegmentScript[] = {SEQ_STEP(8, 134, kFlashB, 0, 0), SEQ_CALL(kSegmentStep), SEQ_END};
constexpr uint8_t kSegmentDeath[] = {SEQ_CALL(kSegmentDestroyed), SEQ_END};

SequoiaTemplate TargetTpl() {
  uint8_t b[28] = {};
  b[1] = kFlashB, b[3] = 255, b[8] = 16, b[9] = 7, b[11] = 72;
  b[12] = 80, b[13] = 16;
  b[17] = 200, b[18] = 40;
  b[23] = 103;
  return sequoia_template(b, kSegmentDeath, kSegmentScript);
}
const SequoiaTemplate kTarget = TargetTpl();
const SequoiaTemplate kPieces[3] = {Tpl(kPieceAttr, kPiece[0]), Tpl(kPieceAttr, kPiece[1]), Tpl(kPieceAttr, kPiece[2])};

}  // namespace

const SequoiaBonusTargetData sequoia_bonus_target_data_of_program = {
    .target = &kTarget,
    .segment_script = kSegmentScript,
    .ending_script = sequoia_page0_script(kScriptExplode),
};

// Constant-initialised: the program's tables read it as they are built.
constinit const SequoiaMarkerData sequoia_marker_data_of_program = {
    .marker = &kMarker,
    .marker_script = kMarkerScript,
    .pieces = {&kPieces[0], &kPieces[1], &kPieces[2]},
    .piece_scripts = {kPiece[0], kPiece[1], kPiece[2]},
    .events = {{132, {{72, 2}, {96, 1}, {145, 1}, {169, 2}}},
               {249, {{64, 3}, {80, 2}, {96, 1}, {144, 1}, {160, 2}, {176, 3}}},
               {296, {{64, 4}, {80, 3}, {96, 2}, {145, 1}, {161, 3}, {177, 4}}}},
};
