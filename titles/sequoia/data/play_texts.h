// SEQUOIA's texts of play (placeholder wording of ours, in the font's glyph
// codes): the stage sequences' messages with the cells their numbers go
// to, the stage names, the shoot-down comments, the energy warning's
// nothing, and the ending's records.
#pragma once

#include <cstdint>

struct SequoiaPlayTexts {
  // The block the stage sequences clear.
  const uint8_t* block;
  // The stage start: its text, the second text, the names by stage number.
  const uint8_t* start;
  const uint8_t* start2;
  const uint8_t* names[16];
  // The stage end's message; the clear scroll's message and its second;
  // the landings' messages (first and second pass).
  const uint8_t* stage_end;
  const uint8_t* clear;
  const uint8_t* clear2;
  const uint8_t* landing;
  const uint8_t* landing2;
  // The shoot-down rate: the first of its three cells and the cell of the
  // percent glyph after them (+32 a cell), and the closing text.
  int32_t rate_cell;
  const uint8_t* rate_close;
  // The result: its text and the stage position's two cells, the next text,
  // the text before the comment, the comments (first pass, second pass;
  // rates below 60, 60-69, 70-79, 80-89, 90-99, 100), the energy text and
  // its three cells, the refill text and its two cells or the no-refill
  // text, the roll stock's text, its cell and the closing text.
  const uint8_t* result;
  int32_t result_cell;
  const uint8_t* result_next;
  const uint8_t* comment_head;
  const uint8_t* comments[2][6];
  const uint8_t* energy;
  int32_t energy_cell;
  const uint8_t* refill;
  int32_t refill_cell;
  const uint8_t* no_refill;
  const uint8_t* stock;
  int32_t stock_cell;
  const uint8_t* stock_close;
  // The ending's 20 records in the order they are typed (the fifth pair's
  // first record is the fourth pair's first again).
  const uint8_t* ending[20];
  // The segment texts of a scroll script's part object: the head, and a
  // mark for each segment left, in a row of five cells from its cell.
  const uint8_t* segments;
  int32_t segment_cell;
  uint8_t segment_glyph;
};

extern const SequoiaPlayTexts sequoia_play_texts;
