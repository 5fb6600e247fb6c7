// The chunk files of CEDAR's five streamed graphics sets. A file is {a
// 16-bit word, the chunk count, the chunks' 32-bit offsets from the end of
// the offsets, the chunks}; a chunk is half a page (64 x 128 words) in the
// word LZ. What each chunk shows follows the module's sequence and upload
// tables (titles/cedar/graphics/stream_sets.h): the page its pair goes to, and in
// which look. Set 0 is the stand-in's stage: the land turns to autumn and
// to snow, the sky's far peaks give way to forest hills, then comes a snowy
// sky, dusk and night.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/graphics/stream_sets.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/cedar_data/lz_pack.h"

namespace cedardata {
namespace {

using pixelart::Picture;

constexpr uint32_t kSector = 2048;
constexpr int kMaxChunks = 32;

// Which file of the set a sequence's chunks come from (the file in the
// read buffer when the stage unpacks it): A sequences 0-2 their own, 3 and
// 4 the third's; B sequence k its own.
int SourceFile(bool b, int seq) { return b || seq < 3 ? seq : 2; }

// The look of a page a chunk pair goes to. A page 14 is B page 6, the sky's.
struct PageArt {
  bool sky;
  int look;
};
PageArt ArtOf(int set, bool b, int seq, int page) {
  const bool sky = b || page == 14;
  if (set == 0) {
    if (!b) {
      static constexpr LandLook kLand[5] = {LandLook::kGreen, LandLook::kAutumn, LandLook::kSnow, LandLook::kAutumn,
                                            LandLook::kSnow};
      return sky ? PageArt{true, int(SkyLook::kSnow)} : PageArt{false, int(kLand[seq])};
    }
    static constexpr SkyLook kSky[3] = {SkyLook::kHills, SkyLook::kDusk, SkyLook::kNight};
    return {true, int(kSky[seq])};
  }
  return sky ? PageArt{true, (set + seq) % 5} : PageArt{false, (set + seq) % 3};
}

Picture Page(const PageArt& art) { return art.sky ? SkyPage(SkyLook(art.look)) : LandPage(LandLook(art.look)); }

// The tests' look: 16 x 16 cells showing the file (A 0-2, B 8-11) and the
// chunk with the cell's row.
Picture CodedHalf(bool b, int file, int chunk) {
  Picture p(256, 128);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 16; ++col) {
      const Picture cell = CodedCell(16, 16, (b ? 8 : 0) + file, (chunk & 31) << 3 | row);
      pixelart::Blit(p, cell, 16 * col, 16 * row);
    }
  return p;
}

struct FileChunks {
  std::vector<uint8_t> raw[kMaxChunks];
  int count = 0;
};

// Puts the chunk pair of page `page` (chunks `first` and `second` of the
// file: the page's upper and lower half) in its look.
void PutPair(FileChunks& f, Look look, int set, bool b, int file, int seq, int page, int first, int second) {
  Picture whole;
  if (look == Look::kGame) whole = Page(ArtOf(set, b, seq, page));
  for (int half = 0; half < 2; ++half) {
    const int chunk = half == 0 ? first : second;
    if (chunk >= kMaxChunks || !f.raw[chunk].empty()) continue;
    Picture p(256, 128);
    if (look == Look::kGame) {
      for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) p.Set(x, y, whole.Get(x, 128 * half + y));
    } else {
      p = CodedHalf(b, file, chunk);
    }
    f.raw[chunk] = Packed4(p);
    f.count = std::max(f.count, chunk + 1);
  }
}

std::vector<uint8_t> FileBytes(const FileChunks& f, uint32_t sectors, uint32_t number) {
  std::vector<uint8_t> out(4 + 4 * size_t(f.count), 0);
  out[2] = uint8_t(f.count);
  std::vector<uint8_t> empty(16384, 0xff);
  for (int c = 0; c < f.count; ++c) {
    const uint32_t at = uint32_t(out.size() - 4 - 4 * size_t(f.count));
    for (int k = 0; k < 4; ++k) out[size_t(4 + 4 * c + k)] = uint8_t(at >> (8 * k));
    // A chunk no sequence takes is an empty half page.
    const std::vector<uint8_t> packed = PackWords(f.raw[c].empty() ? empty : f.raw[c]);
    out.insert(out.end(), packed.begin(), packed.end());
  }
  if (out.size() > size_t(sectors) * kSector) {
    std::fprintf(stderr, "cedar_data: chunk file CZQ%04X.DAT takes %zu bytes; its %u sectors hold %u\n", unsigned(number),
                 out.size(), unsigned(sectors), unsigned(sectors * kSector));
    std::exit(1);
  }
  out.resize(size_t(sectors) * kSector, 0);
  return out;
}

}  // namespace

std::vector<NumberedFile> ChunkFiles(Look look) {
  std::vector<NumberedFile> files;
  for (int set = 0; set < kCedarStreamSets; ++set) {
    for (const bool b : {false, true}) {
      FileChunks chunks[4];
      const int seqs = b ? kCedarSeqsB : kCedarSeqsA;
      for (int seq = 0; seq < seqs; ++seq) {
        const int file = SourceFile(b, seq);
        for (int i = 0; i + 1 < (b ? kCedarSeqLenB : kCedarSeqLenA); i += 2) {
          const int first = b ? kCedarSeqB[set][seq][i] : kCedarSeqA[set][seq][i];
          const int second = b ? kCedarSeqB[set][seq][i + 1] : kCedarSeqA[set][seq][i + 1];
          if (first < 0 || second < 0) break;
          const int page = b ? kCedarUploadB[set][seq][i / 2] : kCedarUploadA[set][seq][i / 2];
          PutPair(chunks[file], look, set, b, file, seq, page, first, second);
        }
      }
      // The one-shot unpacks take chunks 8 and 9 of the file last read:
      // set 0's second B file (to B page 6, dusk), set 2's third A file.
      const int one = kCedarOneShotFirst;
      if (set == 0 && b) PutPair(chunks[1], look, set, true, 1, 1, kCedarOneShotPageSet0, one, one + 1);
      if (set == 2 && !b) PutPair(chunks[2], look, set, false, 2, 2, 12, one, one + 1);
      for (int k = 0; k < (b ? 4 : 3); ++k) {
        const uint32_t sectors = cedar_chunk_file_sectors(set, b, k);
        if (sectors == 0) continue;
        const uint32_t number = cedar_chunk_file_sector(set, b, k);
        files.push_back({number, FileBytes(chunks[k], sectors, number)});
      }
    }
  }
  return files;
}

}  // namespace cedardata
