// The ending's pool C objects (types 33-35 and 46-50): the ceremony's
// director, crown, villagers and flash, the staff roll's pictures, the
// approach marker and the sliding plates.
#pragma once

#include <cstdint>

#include "titles/birch/birch.h"

// A piece of a staff-roll picture (type 47, by variant).
struct BirchPicturePiece {
  int16_t x, z;
  uint8_t line, facing, fade, unread;
  int16_t delay;
};
extern const BirchPicturePiece BirchPicturePieceTable[47];
// The villagers' places (X - scroll X) by variant.
extern const int16_t BirchEndingFigurePlaces[8];
// The plates' X marks from the field camera: moving left, moving right.
extern const int16_t BirchPlateMarks[2][5];

// What the ending's objects met: the director found no record for its
// centre piece.
struct BirchEndingDiagnostics {
  uint32_t no_centre_piece;
};
extern BirchEndingDiagnostics birch_ending_diag;

void birch_pc_descending_prop();
void birch_pc_ending_figure();
void birch_pc_ending_director();
void birch_pc_scene_flash();
void birch_pc_ending_picture();
void birch_pc_approach_marker();
void birch_pc_boss_intro_plate();
void birch_pc_caption_plate();
// Registers them in an object type table (entries 48 + type).
void BirchSetEndingObjects(BirchTypeTable& table);
