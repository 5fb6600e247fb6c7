// The memory-card screens' settings image and their save record, the
// default tables they fill it with, the packing of the stored tables, and
// the waiting frames with the background scrolling behind the screens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/system/settings_tables.h"

// The earlier console's save file: a header with the title and icon, the
// settings image, and the sum of the image's bytes. A stored format.
struct CardSaveRecord {
  char magic[2];  // "SC"
  uint8_t icon_flag;
  uint8_t blocks;
  char title[64];
  uint8_t zero[28];
  uint16_t icon_colours[16];
  uint8_t icon_pixels[256];
  SaveImage image;
  uint32_t checksum;
};
static_assert(sizeof(CardSaveRecord) == 1156);
static_assert(offsetof(CardSaveRecord, icon_colours) == 96 && offsetof(CardSaveRecord, image) == 384 &&
              offsetof(CardSaveRecord, checksum) == 1152);

// The sum of the image's bytes as unsigned bytes.
uint32_t card_image_checksum(const SaveImage& image);

struct CardScreens {
  SaveImage image;        // what the screens save and load
  CardSaveRecord record;  // the record written to the card
  uint8_t version;        // the card-screen version: 0 DAMSON, 1 ASPEN, 2 NORMAL
  uint8_t new_data;       // a default rewrite's save runs
};
extern CardScreens card_screens;

void save_image_defaults_normal();
void save_image_defaults_aspen();
void save_image_defaults_damson();
void save_image_defaults_linked();
// The card-screen version's stored tables and the linked-play tables into
// the image.
void save_image_pack();
// The card-screen version's block of the image (and of the record's copy)
// from its defaults with the live screen position and sound output, the
// linked-play defaults, and the screen placed by that position.
void card_image_prepare();
// The live tables into the card-screen version's store; the live screen
// position and sound output into the other versions' blocks of the image.
void card_tables_store();
// 1 when the card holds the save; the card's directory finds nothing here.
int32_t card_save_exists(int32_t port);

// While a card screen is shown (state 2): the background one line on.
void card_scroll_step();
// A polling pass's frame while a card screen is shown; nothing otherwise.
void card_scroll_frame();
// n frames (n as a byte) of the text layer, the background advancing
// while a card screen is shown.
int32_t card_wait_frames(int32_t n);
