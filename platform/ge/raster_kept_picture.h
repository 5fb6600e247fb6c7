// Kept pictures: a scaled picture drawn as it is into a 16-bit buffer (a
// port's frame shown on the screen, frame after frame) keeps the bits its
// rows' lerps made, without the buffer's stencil bits. A row of the picture
// drawn again with the same placing and texture state is put back from them
// where the two texture rows it lerps are byte for byte what they were when
// its bits were made: each texture row the picture reads is compared with a
// copy of it (nothing has to say it was written), and one found changed is
// drawn afresh, without a look or a copy, for a few drawings more each time
// it is found changed again (a scrolled layer's rows change frame after
// frame). The buffer's stencil bits stay its own, as the lerps leave them,
// so a row's bits serve whichever buffer the picture is drawn into.
#pragma once

#include <cstdint>

#include "ge/raster_fast.h"

namespace pf::ge::raster::fast {

// Begins the drawing of span s's rows (a texture of format tf into a buffer
// of format f, its rows reading texture columns c0 to c1): true where its
// rows are kept. Only with AVX-512 (the vertical lerps' 64-pixel steps put
// the bits by), and not where the rows could write the texture.
bool KeptPictureBegin(const Span& s, int tf, int f, int c0, int c1);
// Row `row` of the drawing begun, which lerps texture rows y0 and y1: its
// kept bits when they serve, else null, with `keep` where the row's bits go
// as they are made (null: they are not kept).
const uint16_t* KeptPictureRow(int row, int y0, int y1, uint16_t*& keep);
// A row's n kept bits into the buffer at p, the buffer's bits `sbits` kept.
void KeptPictureOut(const uint16_t* bits, uint8_t* p, int n, uint16_t sbits);

// Held to false (tests), no row is kept or drawn from kept bits; what was
// kept is dropped.
void SetKeptPictures(bool on);
void ResetKeptPictures();
// Rows drawn from kept bits since the start (for tests).
uint64_t KeptPictureRows();

}  // namespace pf::ge::raster::fast
