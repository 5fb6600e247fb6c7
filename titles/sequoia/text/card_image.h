// The memory card's block image of the option record, kept in memory: a
// 512-byte header, then the record's image in the record's own layout
// (image offset = 512 + record offset). Only the fields below move between
// the record and the image; the screen mode moves from and to the working
// byte the passes keep, not the record's field.
#pragma once

#include <cstdint>

#include "titles/sequoia/text/option_record.h"

inline constexpr int32_t kCardHeaderBytes = 512;
inline constexpr int32_t kCardImageBytes = kCardHeaderBytes + kOptionSlotBytes;
extern uint8_t sequoia_card_image[kCardImageBytes];

// Direction 1: the working game flags, setting byte and ranking into the
// record, then the fields into the image. Direction 0: the fields from the
// image into the record, then the working copies and the shown top score
// from the record.
void sequoia_card_image_sync(int32_t direction);
