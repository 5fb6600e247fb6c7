// DEE image files: a TIM image of the earlier console behind a 12-byte
// header, stored plain or packed with an LZSS form; the loader that puts one
// into the emulated video memory as 4-bit texture data at the caller's
// place (the TIM's own position is not used), and the start-up's 13 images
// and five palettes.
//
// The packed stream: groups of a flag byte and up to eight tokens, flag bits
// from the lowest up; 1 a literal byte, 0 a reference {u16 LE w: length
// (w & 15) + 2, distance (w >> 4) + 1} copied byte by byte from the output
// already written (a length past its distance repeats what it just wrote).
// The output is its own window: a reference never reaches before its first
// byte.
//
// Everything about a file is checked before anything is uploaded: a file
// that does not fit its buffers, a stream that ends early or reaches before
// the output, a TIM whose blocks do not fit or that holds fewer texels or
// colours than its place takes is refused with its name and reason.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/sequoia/module_record.h"

// The header, little-endian.
struct DeeHeader {
  uint32_t unpacked_size;
  uint32_t unused;
  int16_t packed;  // 0 plain, else packed
  uint8_t unused2[2];
};
static_assert(sizeof(DeeHeader) == 12);
static_assert(offsetof(DeeHeader, packed) == 8);

inline constexpr uint32_t kDeeFileBuffer = 65536;
inline constexpr uint32_t kDeeUnpackBuffer = 262144;

// What a file is refused for (0: nothing).
enum : int32_t {
  kDeeOk = 0,
  kDeeNoHeader = -1,        // shorter than the header
  kDeeTooLarge = -2,        // unpacks to more than the buffer holds
  kDeePlainShort = -3,      // plain data shorter than the header's size
  kDeeStreamEnds = -4,      // the packed stream ends before the size is reached
  kDeeBeforeStart = -5,     // a reference reaches before the first output byte
  kDeeNotTim = -6,          // the TIM's blocks do not fit the image
  kDeeFewTexels = -7,       // fewer texels than the place takes
  kDeeFewColours = -8,      // fewer than 256 colours for a palette row
};

// Unpacks the DEE file of `size` bytes into `destination` of `capacity`
// bytes; its unpacked size goes to *unpacked. 0 or a refusal.
int32_t dee_unpack(uint8_t* destination, uint32_t capacity, const uint8_t* dee, uint32_t size, uint32_t* unpacked);

// A place in the emulated video memory: w in 16-bit units.
struct DeePlace {
  int16_t x, y, w, h;
};

// A DEE image unpacked and described for its place: the pixels for w x 4 by
// h 4-bit texels, and with a palette row the 256 colours, bit 15 cleared in
// the unpacked image.
struct DeeImage {
  const uint8_t* pixels;   // 16-bit words, little-endian
  const uint8_t* colours;  // null without a palette row
};

// Unpacks into `buffer` and describes the image for `place` (clut_row -1:
// no palette). 0 or a refusal; *detail gets the numbers the refusal's
// message gives.
struct DeeDetail {
  uint32_t have = 0, need = 0;
};
int32_t dee_open_image(const uint8_t* dee, uint32_t size, uint8_t* buffer, uint32_t capacity, const DeePlace& place,
                       int32_t clut_row, DeeImage* image, DeeDetail* detail);
// The message of a refusal, with `detail`'s numbers, into `out`.
void dee_refusal_text(int32_t refusal, const DeeDetail& detail, char* out, size_t out_size);

// Loads file n of the program's table to `place` (16-bit units) and, unless
// the row is -1, its first 256 colours as the palette at (0, clut_row). 0, or
// -1 when the file was refused (reported; nothing is uploaded). A file the
// module's record skips when missing leaves video memory as it was: 0.
int32_t dee_load_image(int32_t n, const DeePlace& place, int32_t clut_row);

struct SequoiaStartImage {
  DeePlace place;
  int32_t clut_row;
};
// The places of the start images, row by row (the files are the program's
// record's).
inline constexpr SequoiaStartImage sequoia_start_images[kSequoiaStartImages] = {
    {{576, 0, 128, 256}, -1},   // CHAR
    {{320, 0, 256, 128}, -1},   // OBJ01
    {{320, 128, 256, 128}, -1}, // OBJ23
    {{320, 256, 256, 128}, -1}, // OBJ45
    {{320, 384, 256, 128}, -1}, // OBJ67
    {{576, 256, 128, 256}, -1}, // SCRLL4
    {{704, 0, 256, 128}, -1},   // SCRLL0
    {{704, 128, 256, 128}, -1}, // SCRLL1
    {{704, 256, 256, 128}, -1}, // SCRLL2
    {{704, 384, 256, 128}, -1}, // SCRLL3
    {{960, 16, 64, 160}, 485},  // FONT16
    {{960, 256, 36, 96}, 488},  // SZQCARD
    {{960, 368, 32, 128}, -1},  // SZQCHAR7
};
inline constexpr int32_t kSequoiaPalettes = 5;
inline constexpr int32_t kSequoiaPaletteRow = 480;
// The built-in palettes, 256 colours each, for rows 480-484.
extern const uint16_t sequoia_palettes[kSequoiaPalettes][256];

// Loads the 13 start images in row order, then the five palettes to rows
// 480-484. A refused image ends the module once every row was tried: the
// game has nothing to draw in its place.
void sequoia_load_start_images();
