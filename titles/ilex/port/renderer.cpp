/*
 * Turns the layers held in work RAM into sorted sprites each pass, and on request moves pictures
 * and palettes from a disc buffer towards video memory. The templates must be filled and a frame
 * record selected before ilex_render_screen runs, since the layer functions start from copies of
 * the templates and sort into the selected record's table. Both loaders ask the disc code what
 * filled the buffer and use that byte count as their limit.
 */
#include "titles/ilex/port/renderer.h"

#include <cstring>

#include "portlayer/packet_areas.h"
#include "portlayer/tim_chain.h"
#include "portlayer/vram.h"
#include "portlayer/x320_build.h"
#include "shell/system/debug_print.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/port/port_values.h"

IlexFrameRecord ilex_frames[2];
int32_t bg_clut_x = 768, bg_clut_y = 480;
IlexTemplates ilex_templates;

// A pair's index also places its cell in the remap sheet, so the order of the pairs matters as
// well as their presence.
const uint8_t kIlexRemap[kIlexRemapPairs * 2 + 1] = {
    0x40, 0xB6, 0x40, 0xB7, 0x00, 0x61, 0x00, 0x6F, 0x00, 0x56, 0x00, 0x57, 0x00, 0x38, 0x00, 0x39, 0x00, 0xE0,
    0x00, 0xE1, 0x00, 0xE2, 0x00, 0xE3, 0x00, 0xE8, 0x00, 0xE9, 0x00, 0xEA, 0x00, 0xEB, 0x00, 0x9F, 0x00, 0x95,
    0xFF,
};
const GfxBoxRecord kIlexTopBox = {0, 0, 0, 384, 16, 0, 0, 0, 0};
const GfxBoxRecord kIlexBottomBox = {0, 0, 240, 384, 16, 0, 0, 0, 0};

namespace {

using namespace ilexmap;

// The log2 of the table size in IlexFrameRecord: the two must change together, and the priorities
// below must stay under 16.
constexpr int32_t kTableLog2 = 4;  // 16 entries
constexpr int32_t kBoxPriority = 1, kTextPriority = 3, kFrontTilePriority = 3, kSpritePriority = 4,
                  kTilePriority = 5;
constexpr int32_t kTextSheetX = 704, kTextClutX = 928, kSpriteClutX = 912;
constexpr int32_t kRemapSheet = 11;
constexpr int32_t kClutRow = 480;
constexpr int32_t kLowerPage = 256;

uint16_t Page4(int32_t x, int32_t y) { return gpu_get_tpage(0, 0, x, y); }

GfxSpriteRecord Template(uint16_t size, int16_t clut_x) {
  GfxSpriteRecord t{};
  t.w = t.h = size;
  t.clut_x = clut_x;
  t.r = t.g = t.b = 128;
  return t;
}

// The remap pair of {attribute bits 6-7, code}, or -1.
int32_t RemapIndex(uint8_t high_bits, uint8_t code) {
  // The end mark cannot be taken for a pair, because a first byte holds only bits 6-7 and so never
  // exceeds 0xC0.
  for (int32_t m = 0; kIlexRemap[2 * m] != 0xFF; ++m) {
    if (kIlexRemap[2 * m] == high_bits && kIlexRemap[2 * m + 1] == code) return m;
  }
  return -1;
}

void RenderText(GfxOrderingTable& ot) {
  GfxSpriteRecord s = ilex_templates.text;
  for (uint32_t i = 0; i < 1024; ++i) {
    const uint8_t code = ilex_rd8(kTextLayer + i);
    const uint8_t attribute = ilex_rd8(kTextAttributes + i);
    // Only the plain space is skipped: with attribute bit 6 set, code 0x20 comes from the sheet's
    // other half and is drawn.
    if (code == 0x20 && !(attribute & 0x40)) continue;
    s.u = uint8_t((code & 0xF) * 8);
    // Code 0x41 with attribute bit 6 set gives u 8 and v 32 + 128 = 160.
    s.v = uint8_t((code >> 4) * 8 + ((attribute & 0x40) ? 128 : 0));
    s.clut_y = int16_t(kClutRow + (attribute & 0xF));
    s.tpage = Page4(kTextSheetX, (attribute & 0x10) ? kLowerPage : 0);
    s.x = int16_t(8 * (i % 32));
    s.y = int16_t(8 * (i / 32));
    gfx_sort_sprite(&s, &ot, kTextPriority);
  }
}

void RenderSprites(GfxOrderingTable& ot) {
  GfxSpriteRecord s = ilex_templates.sprite;
  for (uint32_t e = 0; e < 128; ++e) {
    const uint32_t at = kSpriteList + 4 * e;
    const uint8_t code = ilex_rd8(at), attribute = ilex_rd8(at + 1), y = ilex_rd8(at + 2), x = ilex_rd8(at + 3);
    if (y == kHiddenSprite) continue;
    const uint8_t high = attribute & 0xC0;
    int32_t u = (code & 0xF) * 16, v = code & 0xF0;
    int32_t row = kClutRow + ((attribute >> 4) & 3);
    if (code >= 0x42 && code <= 0x4F && high == 0) row = kClutRow + 5;
    int32_t sheet = 10 - (high >> 6);
    if (attribute & 0x08) {
      // A code without a pair keeps its ordinary sheet and cell. Attribute bits 0 with code 0x95
      // are pair 17, so u = 128 + 1 x 16 = 144 and v = 2 x 16 = 32.
      const int32_t m = RemapIndex(high, code);
      if (m >= 0) {
        sheet = kRemapSheet;
        u = 128 + (m % 8) * 16;
        v = (m / 8) * 16;
      }
    }
    s.u = uint8_t(u);
    s.v = uint8_t(v);
    s.clut_y = int16_t(row);
    s.tpage = Page4(64 * sheet, (attribute & 0x04) ? kLowerPage : 0);
    int32_t sx = x;
    // Bit 0 moves x by 256 towards the nearer outside edge, so sprites can be cut by either side:
    // 10 becomes 266 and 250 becomes -6.
    if (attribute & 0x01) sx = x < 128 ? x + 256 : x - 256;
    s.x = int16_t(sx);
    s.y = int16_t(y > 240 ? y - 256 : y);
    gfx_sort_sprite(&s, &ot, kSpritePriority);
  }
}

int32_t ScrollWord(uint32_t at) { return int32_t(ilex_rd8(at) | ilex_rd8(at + 1) << 8); }

void RenderBackground(GfxOrderingTable& ot) {
  GfxSpriteRecord s = ilex_templates.background;
  // Read again each pass, because the template keeps the value from its last filling while palette
  // requests may have moved the row since.
  s.clut_x = int16_t(bg_clut_x);
  // The game's fade levels colour the background (128 its own colours, 0
  // black).
  const int32_t* fade = ilex_port.fade_level;
  // Clamped before the cast, which would otherwise wrap a level of 300 to 44.
  s.r = uint8_t(fade[0] < 0 ? 0 : fade[0] > 255 ? 255 : fade[0]);
  s.g = uint8_t(fade[1] < 0 ? 0 : fade[1] > 255 ? 255 : fade[1]);
  s.b = uint8_t(fade[2] < 0 ? 0 : fade[2] > 255 ? 255 : fade[2]);
  const int32_t sx = ScrollWord(kBgScrollX), sy = ScrollWord(kBgScrollY);
  for (uint32_t j = 0; j < 1024; ++j) {
    // Cells run down the columns here, unlike the text layer's rows: j / 32 is the column. One
    // turn of 512 is enough for scrolls up to 511; with sx 300, column 0 goes from -300 to 212.
    int32_t x = 16 * int32_t(j / 32) - sx;
    if (x < -255) x += 512;
    // The layer is 512 lines high: the game's negated y scroll is a 16-bit
    // number whose lines count modulo the layer.
    int32_t y = (16 * int32_t(j % 32) - sy) & 511;
    // Brings cells that straddle the top edge back to small negative lines: 500 becomes -12, which
    // passes the visibility test below.
    if (y >= 256) y -= 512;
    if (x < -15 || x >= 256 || y < -15 || y >= 256) continue;
    const uint8_t code = ilex_rd8(kBackground + j), attribute = ilex_rd8(kBackgroundAttributes + j);
    s.u = uint8_t((code & 0xF) * 16);
    s.v = uint8_t(code & 0xF0);
    s.clut_y = int16_t(bg_clut_y + (attribute & 7));
    s.tpage = Page4(256 + 64 * (attribute >> 6), (attribute & 0x10) ? kLowerPage : 0);
    s.x = int16_t(x);
    s.y = int16_t(y);
    gfx_sort_sprite(&s, &ot, (attribute & 0x08) ? kFrontTilePriority : kTilePriority);
  }
}

// The report of a damaged picture, with the sectors the buffer came from.
void Report(const char* what, const IlexFill& fill, int32_t image, const char* why) {
  // Without a fill there is no sector range to print, and first + count - 1 would name a sector
  // before the first.
  if (fill.count == 0) {
    FaultPrint("ILEX: %s from a buffer no disc read filled: %s; not loaded\n", what, why);
    return;
  }
  FaultPrint("ILEX: %s in sectors %d-%d of %s: %s %d: %s; not loaded\n", what, int(fill.first),
             int(fill.first + fill.count - 1), kIlexImageName, what, int(image), why);
}

}  // namespace

void ilex_frames_register() {
  // Testing the first record is enough, since both are added together.
  if (PortPacketAreas().Holds(pf::Addr32(&ilex_frames[0]), sizeof(IlexFrameRecord))) return;
  for (IlexFrameRecord& f : ilex_frames) PortPacketAreas().Add(&f, sizeof f);
}

void ilex_select_frame_buffer() {
  ilex_port.frame_buffer_index = 1 ^ gfx_field_query();
  IlexFrameRecord& f = ilex_current_frame();
  // Length and entries must be set before the clear, and the packet base before anything is
  // sorted.
  f.ot.length = kTableLog2;
  f.ot.entries = f.table;
  gfx_set_work_base(f.packets);
  gfx_clear_ot(0, 0, &f.ot);
}

IlexFrameRecord& ilex_current_frame() { return ilex_frames[ilex_port.frame_buffer_index & 1]; }

void ilex_init_prim_templates() {
  ilex_templates.text = Template(8, kTextClutX);
  ilex_templates.sprite = Template(16, kSpriteClutX);
  ilex_templates.background = Template(16, int16_t(bg_clut_x));
}

void ilex_render_screen() {
  GfxOrderingTable& ot = ilex_current_frame().ot;
  // Text must be sorted before the background: both can use priority 3, where the packet sorted
  // first ends up on top.
  RenderText(ot);
  RenderSprites(ot);
  RenderBackground(ot);
  gfx_sort_box_fill(&kIlexTopBox, &ot, kBoxPriority);
  gfx_sort_box_fill(&kIlexBottomBox, &ot, kBoxPriority);
}

int ilex_load_tim_buffer(const uint8_t* buffer, int32_t n) {
  if (n <= 0) return -1;
  const IlexFill fill = ilex_cd_filled(buffer);
  const TimChainResult r = tim_chain_load(buffer, n, fill.bytes, kIlexTimWalk);
  if (r.why != nullptr) Report("TIM picture", fill, r.image, r.why);
  // The write index is returned even when a damaged picture was reported, so the result does not
  // tell whether all pictures loaded.
  return ilex_cd_queue().write;
}

void ilex_load_palette_rows(const uint8_t* buffer, int32_t count) {
  const IlexFill fill = ilex_cd_filled(buffer);
  uint64_t at = 0;
  for (int32_t record = 0; record < count; ++record) {
    TimBlock block{};
    // The 8 bytes skipped are the TIM identifier and flags. The range test comes first so that the
    // block is not read when its start lies past the data.
    const char* why = at + 8 > fill.bytes ? "a record lies past the data" : tim_read_block(buffer, fill.bytes, at + 8, block);
    const uint32_t colours = uint32_t(block.rect.w) / 16 * 16;
    if (why == nullptr) why = tim_clut_fault(block, colours);
    // The walk ends at the first bad record, as the next one is found through this one's length.
    // Records before it stay loaded.
    if (why != nullptr) {
      Report("palette record", fill, record, why);
      return;
    }
    const auto* rows = reinterpret_cast<const uint16_t*>(block.data);
    for (int32_t i = 0; i < block.rect.h; ++i) {
      for (int32_t k = 0; k < block.rect.w / 16; ++k) {
        gpu_load_clut16_y480(rows + size_t(i) * size_t(block.rect.w) + 16 * size_t(k), block.rect.x + 16 * k,
                             block.rect.y + i);
      }
    }
    // A TIM block's length counts its own header, so only the 8 leading bytes are added.
    at += 8 + block.length;
  }
}

void ilex_renderer_reset_for_tests() {
  for (IlexFrameRecord& f : ilex_frames) f = IlexFrameRecord{};
  bg_clut_x = 768;
  bg_clut_y = 480;
  ilex_templates = IlexTemplates{};
}
