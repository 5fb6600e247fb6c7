/*
 * Streams graphics from disc as the player moves. Each frame the current set's triggers compare
 * the player's position with fixed windows and mark a sequence for reading or unpacking; then each
 * sequence may start one read and unpack one chunk, two chunks making a page in video memory.
 * Sequences a and b share the read buffer, the unpack buffers, the pair marker and
 * cedar_gfx_stream_state, so a read for one replaces the file the other used. Before a step
 * unpacks, read_done has to be set, by cedar_cd_read_done or by a trigger that reuses the buffer.
 */
#include "titles/cedar/graphics/gfx_stream.h"

#include <cstdio>

#include "portlayer/ot_draw.h"
#include "portlayer/vram.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/graphics/lz.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/program.h"
#include "titles/cedar/graphics/stream_sets.h"

// Tells whose turn it is: Unpacking makes a load of bank slot 4 wait, BankWaits makes the next
// step yield to it, and BankLoaded holds the steps back after such a load.
int32_t cedar_gfx_stream_state = kGfxStreamIdle;
CedarStream cedar_stream_gfx;
int16_t cedar_gfx_set_word = 0;
int16_t cedar_gfx_set_alt_word = 0;

namespace {

constexpr uint32_t kReadBufferBytes = 0x3c800;  // 121 sectors, the longest chunk file
constexpr uint32_t kPlayerFlags = 8;

// What the last read brought, and the sequences whose reads the frame
// callback has yet to report, oldest first.
uint32_t g_read_bytes = 0;
uint32_t g_read_sector = 0;
// Two places suffice, as only the sequences a and b are queued and Reading does not enter one
// twice. A report does not say whose read has ended, so the order alone tells.
CedarStreamSeq* g_reading[2] = {nullptr, nullptr};

void Reading(CedarStreamSeq* q) {
  if (g_reading[0] == q || g_reading[1] == q) return;
  g_reading[g_reading[0] == nullptr ? 0 : 1] = q;
}
// A chunk of the pair under way was left out: the page is not uploaded.
bool g_pair_bad = false;

CedarStream& S() { return cedar_stream_gfx; }
uint8_t* Image(uint32_t offset) { return cedar_image() + offset; }

// The player record's stage byte, or -1 without a record.
int32_t StageByte() {
  const uint32_t record = rd32(cedar_wram(kWrPlayerRecord));
  if (record < cedar_image_base() || record - cedar_image_base() > kCedarImageBytes - 0x30) return -1;
  return rd8(record + kPlayerStage);
}

void PrefetchFiles(int set, bool b) {
  for (int k = 0; k < (b ? 4 : 3); ++k) {
    const uint32_t sectors = cedar_chunk_file_sectors(set, b, k);
    if (sectors != 0) cedar_disc_prefetch(int32_t(cedar_chunk_file_sector(set, b, k)), int32_t(sectors));
  }
}

// ---- Chunks -------------------------------------------------------------------------------

// Unpacks chunk `chunk` of the file in the read buffer into `to`: false
// (with a report) when the file's header, the chunk's offset or the chunk
// lies outside what the read brought, or the chunk does not unpack.
bool UnpackChunk(int32_t chunk, uint32_t to, char kind) {
  const char* why = g_read_bytes == 0 ? "no chunk file has been read"
                                      : cedar_chunk_unpack(Image(kCedarStreamBuffer), g_read_bytes, chunk, Image(to),
                                                           kCedarChunkBytes);
  if (why == nullptr) return true;
  FaultPrint("CEDAR: streamed graphics, set %d sequence %c: chunk %d of CZQ%04X.DAT: %s; it is left out\n", int(S().set),
             kind, int(chunk), unsigned(g_read_sector), why);
  return false;
}

void UploadPage(CedarPagePlace place) {
  // 64 words x 256 rows are 32768 bytes from kCedarChunkUnpack0 on, so both halves of a pair have
  // to be unpacked before the upload.
  const VramRect r = {place.x, place.y, 64, 256};
  vram_load_image(&r, reinterpret_cast<const uint16_t*>(Image(kCedarChunkUnpack0)));
}

// The one-shot unpacks: chunks 8 and 9 of the read buffer to a B page.
void OneShot(int page) {
  const bool first = UnpackChunk(kCedarOneShotFirst, kCedarChunkUnpack0, 'B');
  const bool second = UnpackChunk(kCedarOneShotFirst + 1, kCedarChunkUnpack1, 'B');
  if (first && second) UploadPage(kCedarPagesBPlace[page]);
}

// ---- Reads and steps ------------------------------------------------------------------------

void Read(CedarStreamSeq& q, bool b) {
  // While the disc is busy the request stays set and is tried again next frame. After this test it
  // is cleared before the file is looked up, so a sequence without a file is reported once.
  if (!q.read_request || cedar_cdq_busy_stub(1) != 0) return;
  q.read_request = 0;
  const uint32_t sectors = S().set < kCedarStreamSets ? cedar_chunk_file_sectors(S().set, b, q.sequence) : 0;
  if (sectors == 0) {
    DebugPrint("cedar streamed graphics: set %d has no file for sequence %c%d; nothing is read\n", int(S().set),
               b ? 'B' : 'A', int(q.sequence));
    return;
  }
  q.read_done = 0;
  g_read_sector = cedar_chunk_file_sector(S().set, b, q.sequence);
  g_read_bytes = sectors * kCdSectorBytes;
  // The sectors to read are counted from the capped size: a file of 130 sectors would bring 121
  // and not run past the buffer.
  if (g_read_bytes > kReadBufferBytes) g_read_bytes = kReadBufferBytes;
  cedar_disc_read_sectors(Image(kCedarStreamBuffer), int32_t(g_read_bytes / kCdSectorBytes),
                          kCedarDiscNameTable[kCedarNumberedRow].position, int32_t(g_read_sector));
  // Queued before the frame callback runs, so that a report made within that call finds the
  // sequence to mark. read_done is cleared further up for the same reason: clearing it here could
  // erase such a report.
  Reading(&q);
  cedar_call_frame_callback(0);
  q.read_pending = 1;
  if (!b && S().set == 0 && q.sequence == 1) clut_set_gamma_for_scene(0, 1);
}

void Step(CedarStreamSeq& q, bool b) {
  int32_t& state = cedar_gfx_stream_state;
  if (state == kGfxStreamBankWaits) {
    state = kGfxStreamIdle;
    return;
  }
  if (state == kGfxStreamBankLoaded) {
    // A wait that starts at 0 lets five steps pass and goes on at the sixth.
    if (q.wait < 5) {
      ++q.wait;
      return;
    }
    state = kGfxStreamIdle;
    q.wait = 0;
  }
  if (!q.unpack_active) return;
  if (!q.read_done) {
    // The stage waits for the read; the read-done callback ends it.
    cedar_overlay_flag = 1;
    cedar_pause_state = kPauseDiscWait;
    cedar_load_wait_word = 1;
    return;
  }
  state = kGfxStreamUnpacking;
  cedar_palette_skip = 1;
  const int set = S().set;
  const int seqs = b ? kCedarSeqsB : kCedarSeqsA;
  const int length = b ? kCedarSeqLenB : kCedarSeqLenA;
  // Set 255 and sequence 255 stand for none. These bounds turn them into chunk -1 before a table
  // is indexed.
  const bool known = set < kCedarStreamSets && q.sequence < seqs && q.chunk < length;
  const int32_t chunk = !known ? -1 : b ? kCedarSeqB[set][q.sequence][q.chunk] : kCedarSeqA[set][q.sequence][q.chunk];
  if (chunk >= 0) {
    // pair says which half comes next: 0 unpacks into the first buffer, 1 into the second and then
    // uploads. Chunks 4 and 5 of a list make its third page, as 5 / 2 = 2.
    if (!UnpackChunk(chunk, S().pair == 0 ? kCedarChunkUnpack0 : kCedarChunkUnpack1, b ? 'B' : 'A')) g_pair_bad = true;
    if (S().pair != 0) {
      const int32_t page = b ? kCedarUploadB[set][q.sequence][q.chunk / 2] : kCedarUploadA[set][q.sequence][q.chunk / 2];
      if (page < 0 || page >= (b ? kCedarPagesB : kCedarPagesA)) {
        DebugPrint("cedar streamed graphics: set %d sequence %c%d has no page for chunks %d-%d\n", set, b ? 'B' : 'A',
                   int(q.sequence), int(q.chunk) - 1, int(q.chunk));
      } else if (!g_pair_bad) {
        UploadPage(b ? kCedarPagesBPlace[page] : cedar_page_a(page));
      }
      // Cleared whether or not the page went up, so a bad chunk costs its own page and the next
      // pair starts afresh.
      S().pair = 0;
      g_pair_bad = false;
    } else {
      S().pair = 1;
    }
  }
  ++q.chunk;
  // A list ends at -1 or with its last entry.
  const bool more = chunk >= 0 && q.chunk < length &&
                    (b ? kCedarSeqB[set][q.sequence][q.chunk] : kCedarSeqA[set][q.sequence][q.chunk]) >= 0;
  // Looking ahead ends the sequence in the same step as its last chunk. read_done and read_pending
  // are cleared too, so an unpack window cannot start it again without a new request.
  if (!more) {
    state = kGfxStreamIdle;
    cedar_palette_skip = 0;
    q.unpack_active = 0;
    q.chunk = 0;
    q.read_done = 0;
    q.read_pending = 0;
  }
}

// ---- Triggers -----------------------------------------------------------------------------------

// x in [lo, hi), (lo, hi), (lo, hi] and [lo, hi].
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v < hi; }
bool Open(int32_t v, int32_t lo, int32_t hi) { return v > lo && v < hi; }
bool OpenLo(int32_t v, int32_t lo, int32_t hi) { return v > lo && v <= hi; }
bool Closed(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void Ask(CedarStreamSeq& q, uint8_t sequence) {
  // Storing the sequence at once is what stops repeats: the triggers ask only for a sequence that
  // differs from the stored one, so staying in a window gives one read.
  q.sequence = sequence;
  q.read_request = 1;
}
// A sequence from the file already in the buffer: no read.
void FromBuffer(CedarStreamSeq& q, uint8_t sequence) {
  // Sets what Read and cedar_cd_read_done would have set, so the next step can unpack. The buffer
  // must still hold the file whose chunks this sequence's list names.
  q.sequence = sequence;
  q.unpack_active = 1;
  q.read_done = 1;
  q.read_pending = 1;
}

void Set0(CedarStream& s, int32_t x) {
  CedarStreamSeq &a = s.a, &b = s.b;
  if (x >= 2890) s.passed_2890 = 1;
  if (s.moving_left) {
    if (x < 2759 && s.passed_2890) {
      const uint32_t record = rd32(cedar_wram(kWrPlayerRecord));
      if (StageByte() >= 0) wr8(record + kPlayerFlags, rd8(record + kPlayerFlags) | 0x10);
    }
    if (Open(x, 2593, 2644) && a.sequence != 0) Ask(a, 0);
    if (In(x, 2544, 2564) && a.read_pending && a.sequence == 0) a.unpack_active = 1;
    else if (Open(x, 3335, 3356) && !a.read_pending) FromBuffer(a, 3);
  } else if (s.passed_3536) {
    if (In(x, 3536, 3556) && !a.read_pending && a.sequence != 4) FromBuffer(a, 4);
  } else {
    // A request window lies ahead of its unpack window, which leaves the disc time to read: moving
    // right, A1 is asked for at 2700-2779 and unpacked from 2880-2899.
    const bool idle = !a.unpack_active && !a.read_request;
    if (x < 2620 && a.sequence != 0 && idle) Ask(a, 0);
    else if (In(x, 2700, 2780) && a.sequence != 1 && idle) Ask(a, 1);
    else if (Open(x, 3035, 3116) && a.sequence != 2 && idle) Ask(a, 2);
    if (In(x, 2880, 2900) && a.read_pending && a.sequence == 1) {
      a.unpack_active = 1;
    } else if (In(x, 3536, 3556) && a.read_pending && a.sequence == 2) {
      a.unpack_active = 1;
      s.passed_3536 = 1;
    }
  }
  if (In(x, 300, 380) && b.sequence != 0) Ask(b, 0);
  else if (Open(x, 4399, 4480) && b.sequence != 1) Ask(b, 1);
  else if (Open(x, 4799, 4880) && b.sequence != 2) Ask(b, 2);
  if ((In(x, 500, 580) || Open(x, 4899, 4980)) && b.read_pending) b.unpack_active = 1;
  // On the way right the buffer still holds B1's file, asked for at 4400-4479; from 4800 the
  // request for B2 replaces it. The one-shot window has to stay between the two.
  if (In(x, 4750, 4770) && !s.one_shot) {
    OneShot(kCedarOneShotPageSet0);
    s.one_shot = 1;
  }
}

void Set1(CedarStream& s, int32_t x) {
  CedarStreamSeq &a = s.a, &b = s.b;
  // Passing 4000 shuts off B1 until a reset: its request window at 3768-3847 and, in the same
  // call, its unpack window, which thus ends at 4000 and not at 4047.
  if (x > 4000) s.passed_4000 = 1;
  if (s.moving_left) {
    if (Open(x, 3361, 3402) && a.sequence != 0 && !a.unpack_active) {
      b.sequence = 255;
      Ask(a, 0);
      s.f = 1;
    } else if (Open(x, 4299, 4340) && a.sequence != 3 && !a.unpack_active) {
      s.f = 1;
      a.sequence = 3;
      // g is set once A2 has been requested on the way right. A3 then comes from the buffer, and a
      // read is asked for only without it.
      if (s.g) {
        a.read_done = 1;
        a.read_pending = 1;
        a.read_request = 0;
      } else {
        a.read_request = 1;
      }
    }
    // f is set by the two leftward requests and cleared here, so a read left pending from the way
    // right does not by itself start in these windows.
    if ((In(x, 3280, 3320) || Open(x, 4229, 4270)) && a.read_pending && s.f) {
      a.unpack_active = 1;
      s.f = 0;
    }
  } else {
    if (x <= 3401 && a.sequence != 0 && !a.unpack_active) {
      Ask(a, 0);
    } else if (Closed(x, 3482, 3521) && a.sequence != 1 && !a.unpack_active) {
      Ask(a, 1);
    } else if (Closed(x, 4000, 4099) && a.sequence != 2 && !a.unpack_active && !s.g) {
      Ask(a, 2);
      s.g = 1;
    } else if (Open(x, 4319, 4420) && a.sequence != 2 && !a.unpack_active && s.g) {
      a.sequence = 2;
      a.read_done = 1;
      a.read_pending = 1;
      a.read_request = 0;
    }
    if ((In(x, 3600, 3640) || Open(x, 4419, 4520)) && a.read_pending) a.unpack_active = 1;
  }
  if (In(x, 2400, 2480) && b.sequence != 0) Ask(b, 0);
  else if (Open(x, 3767, 3848) && b.sequence != 1 && !s.passed_4000) Ask(b, 1);
  else if (Open(x, 5639, 5720) && b.sequence != 2) Ask(b, 2);
  if (b.read_pending && (In(x, 2600, 2680) || (In(x, 3968, 4048) && !s.passed_4000) || Closed(x, 5840, 5919))) {
    b.unpack_active = 1;
  }
}

void Set2(CedarStream& s, int32_t x, int32_t y) {
  CedarStreamSeq& a = s.a;
  if (x <= 252 && a.sequence != 0 && !a.unpack_active) Ask(a, 0);
  else if (In(x, 333, 848) && In(y, 950, 1420) && a.sequence != 1 && !a.unpack_active) Ask(a, 1);
  else if (In(x, 1200, 2000) && Open(y, 1358, 1680) && a.sequence != 2 && !a.unpack_active) Ask(a, 2);
  else if (In(x, 2500, 2580) && In(y, 1600, 1700) && a.sequence != 2 && !a.unpack_active) Ask(a, 2);
  if (Open(x, 332, 768) && In(y, 1150, 1440) && a.read_pending) a.unpack_active = 1;
  else if (Open(x, 1491, 2304) && Open(y, 1458, 1680) && a.read_pending) a.unpack_active = 1;
  if (In(x, 4224, 4244) && !s.one_shot) {
    OneShot(kCedarOneShotPageSet2);
    s.one_shot = 1;
  }
}

void Set3(CedarStream& s, int32_t x, int32_t y) {
  CedarStreamSeq &a = s.a, &b = s.b;
  // While this byte is 255 the set asks for nothing and starts nothing; the caller still stores
  // the last position.
  if (rd8(cedar_wram(kWrPreparing)) == 255) return;
  if (In(x, 2304, 2680) && In(y, 1540, 2100) && a.sequence != 1 && !a.unpack_active) Ask(a, 1);
  else if (Open(x, 2587, 3556) && In(y, 1100, 1300) && a.sequence != 2 && !a.unpack_active) Ask(a, 2);
  if (In(x, 2704, 3072) && In(y, 1440, 1920) && a.read_pending) a.unpack_active = 1;
  else if (In(x, 2688, 3456) && In(y, 1000, 1150) && a.read_pending) a.unpack_active = 1;
  if (In(x, 2704, 3272) && In(y, 1440, 1920)) s.set3_flag = 1;
  if (In(x, 2800, 3400) && y <= 900 && b.sequence != 0) Ask(b, 0);
  if (In(x, 2800, 3400) && y <= 700 && b.read_pending) b.unpack_active = 1;
}

void Set4(CedarStream& s, int32_t x, int32_t y) {
  CedarStreamSeq &a = s.a, &b = s.b;
  if (s.finished) return;
  if (s.moving_left) {
    if (OpenLo(x, 650, 700) && Open(y, 745, 826) && a.sequence != 0 && !a.unpack_active && !s.h) Ask(a, 0);
    // j becomes 1 with the request for A2, and k drops to 0 when an A sequence is started after
    // it. Only then is A3 taken from the buffer, with read_done set by hand as no read is made.
    if (y <= 1360 && !s.k && a.sequence != 3 && s.j == 1) {
      a.sequence = 3;
      a.unpack_active = 1;
      a.read_done = 1;
    } else if (x <= 600 && a.read_pending && Open(y, 745, 826) && a.sequence == 0) {
      a.unpack_active = 1;
      s.k = 0;
    }
    return;
  }
  if (In(x, 800, 880) && Open(y, 745, 826) && a.sequence != 1 && !a.unpack_active && !s.h) {
    Ask(a, 1);
    s.j = 0;
    s.k = 1;
  } else if (In(x, 2050, 2130) && Open(y, 1225, 1306) && a.sequence != 2 && !a.unpack_active && !s.j) {
    Ask(a, 2);
    s.j = 1;
    s.k = 1;
  }
  if (Open(x, 868, 989) && Open(y, 681, 832) && a.read_pending && s.k && !s.h) {
    a.unpack_active = 1;
    s.k = 0;
  } else if (In(y, 1360, 1440) && a.read_pending && !s.j) {
    a.unpack_active = 1;
    s.k = 0;
  } else if (In(y, 1360, 1400) && s.j == 1 && a.sequence != 1) {
    a.unpack_active = 1;
    s.k = 0;
    a.sequence = 1;
    a.read_done = 1;
  }
  // h is set when a B sequence starts at x 1485-1564. From then on these windows replace the ones
  // below, and A0 and A1 are no longer asked for.
  if (s.h) {
    if (Open(x, 1057, 1145) && Open(y, 946, 987) && b.sequence != 0) {
      Ask(b, 0);
    } else if (In(x, 1300, 1380) && Closed(y, 986, 1065) && b.sequence != 1) {
      Ask(b, 1);
      s.j = 0;
      // B1's file takes over the buffer, so j is dropped and no A sequence counts as current; A2
      // can then be asked for again in its window.
      a.sequence = 255;
    } else if (In(x, 1690, 1770) && Open(y, 1161, 1242) && b.sequence != 2 && !s.j) {
      Ask(b, 2);
    } else if (In(x, 3100, 3180) && Open(y, 1521, 1722) && b.sequence != 3) {
      Ask(b, 3);
    }
    if (!b.read_pending) return;
    if ((Closed(x, 1058, 1144) && OpenLo(y, 848, 888)) || (In(x, 1400, 1480) && Closed(y, 986, 1065)) ||
        (Closed(x, 1955, 2034) && Closed(y, 1226, 1305))) {
      b.unpack_active = 1;
    } else if (In(x, 3200, 3320) && In(y, 1600, 1680)) {
      b.unpack_active = 1;
      // Ends this set's triggers until a reset. The unpacking just started goes on, since the step
      // does not look at this flag.
      s.finished = 1;
    }
    return;
  }
  if (In(x, 1100, 1180) && Closed(y, 986, 1025) && b.sequence != 1) Ask(b, 1);
  else if (In(x, 1690, 1770) && Open(y, 1161, 1242) && b.sequence != 2) Ask(b, 2);
  else if (In(x, 3100, 3180) && Open(y, 1521, 1602) && b.sequence != 3) Ask(b, 3);
  if (!b.read_pending) return;
  if (Open(x, 1484, 1565) && Open(y, 985, 1026)) {
    b.unpack_active = 1;
    s.h = 1;
  } else if (Closed(x, 1955, 2034) && Closed(y, 1226, 1305)) {
    b.unpack_active = 1;
  } else if (In(x, 3200, 3360) && In(y, 1610, 1670)) {
    b.unpack_active = 1;
    s.finished = 1;
  }
}

}  // namespace

void cedar_gfx_set_select() {
  // Without a player record the set is 0. A stage of 8 or more gives 255, which the triggers, the
  // reads and the preloads all pass over.
  const int32_t stage = StageByte();
  // A stage past the table streams nothing.
  S().set = stage < 0 ? 0 : stage < 8 ? kCedarStageSets[stage] : 255;
  cedar_gfx_set_word = S().set;
}

void cedar_gfx_set_select_alt() {
  const int32_t stage = StageByte();
  if (stage == 0x80) cedar_gfx_set_alt_word = -1;
  else cedar_gfx_set_alt_word = stage < 0 ? kCedarStageSets[0] : stage < 8 ? kCedarStageSets[stage] : 255;
}

void cedar_gfx_stream_reset() {
  const uint8_t set = S().set;
  S() = CedarStream{};
  S().set = set;
  S().b.sequence = 255;
  // A report still to come for a read begun before the reset then finds no sequence to mark.
  g_reading[0] = g_reading[1] = nullptr;
  g_pair_bad = false;
}

void cedar_gfx_preload_a() {
  if (S().set < kCedarStreamSets) PrefetchFiles(S().set, false);
}

void cedar_gfx_preload_b() {
  if (S().set >= kCedarStreamSets) return;
  PrefetchFiles(S().set, true);
  if (S().set == 4) {
    for (int entry : {4, 2}) {
      cedar_disc_prefetch(int32_t(kCedarDiscPositionTable[entry]), int32_t(cedar_disc_sectors(entry)));
    }
  }
}

void cedar_gfx_stream_frame() {
  // The triggers run first so that their request can be read in the same frame, and a sequence
  // taken from the buffer can unpack its first chunk in it. A goes before B, so A's request is
  // tried first when the disc is free.
  S().x = rd16(cedar_wram(kWrPlayerX));
  S().y = rd16(cedar_wram(kWrPlayerY));
  cedar_gfx_stream_triggers();
  cedar_gfx_stream_read();
  cedar_gfx_stream_step();
  cedar_gfx_stream_read_b();
  cedar_gfx_stream_step_b();
}

void cedar_gfx_stream_triggers() {
  CedarStream& s = S();
  // last_x must still be the previous frame's here. Standing still counts as moving right.
  s.moving_left = s.x < s.last_x;
  switch (s.set) {
    case 0: Set0(s, s.x); break;
    case 1: Set1(s, s.x); break;
    case 2: Set2(s, s.x, s.y); break;
    case 3: Set3(s, s.x, s.y); break;
    case 4: Set4(s, s.x, s.y); break;
    default: break;
  }
  s.last_x = s.x;
  s.last_y = s.y;
}

void cedar_gfx_stream_read() { Read(S().a, false); }
void cedar_gfx_stream_step() { Step(S().a, false); }
void cedar_gfx_stream_read_b() { Read(S().b, true); }
void cedar_gfx_stream_step_b() { Step(S().b, true); }

uint32_t cedar_stream_read_bytes() { return g_read_bytes; }

void cedar_cd_read_done(int32_t) {
  // The oldest read is marked and the other moves up. With none queued, only the wait words are
  // cleared.
  if (g_reading[0] != nullptr) g_reading[0]->read_done = 1;
  g_reading[0] = g_reading[1];
  g_reading[1] = nullptr;
  cedar_load_wait_word = 0;
  // Only the pause for the disc is lifted; a pause of another kind keeps its state and the overlay
  // flag.
  if (cedar_pause_state == kPauseDiscWait) {
    cedar_pause_state = 0;
    cedar_overlay_flag = 0;
  }
}

void cedar_gfx_stream_reset_for_tests() {
  // Unlike cedar_gfx_stream_reset this also drops the chosen set, the shared state and the size of
  // the last read, so no chunk unpacks before a new read.
  S() = CedarStream{};
  S().b.sequence = 255;
  cedar_gfx_stream_state = kGfxStreamIdle;
  cedar_gfx_set_word = cedar_gfx_set_alt_word = 0;
  g_read_bytes = 0;
  g_read_sector = 0;
  g_reading[0] = g_reading[1] = nullptr;
  g_pair_bad = false;
}
