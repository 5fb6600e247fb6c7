// The streamed stage graphics' sequence and upload tables: for each
// graphics set and sequence, the chunks of the file in the read buffer to
// unpack (-1 ends a list), and the page each pair of them goes to. The
// chunk files (disc_layout.h) are made to match them (tools/cedar_data).
//
// Set 0, as its stage streams it: A sequence 0 unpacks chunks 0-11 into A
// pages 3-7 and 12, sequences 3 and 4 take chunks of sequence 2's file
// (18-25, 8-15); B sequence 0 unpacks chunks 0-1 into B page 6, and the
// one-shot at x 4750 chunks 8-9 of B sequence 1's file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

inline constexpr int kCedarSeqsA = 5, kCedarSeqsB = 4;
inline constexpr int kCedarSeqLenA = 24, kCedarSeqLenB = 13;
inline constexpr int kCedarPairsA = 12, kCedarPairsB = 10;
inline constexpr int kCedarPagesA = 16, kCedarPagesB = 11;

// The video-memory places of the pages: 64 x 256 words each.
struct CedarPagePlace {
  int16_t x, y;
};
inline constexpr CedarPagePlace cedar_page_a(int index) { return {int16_t(384 + 64 * (index / 2)), int16_t(256 * (index & 1))}; }
inline constexpr CedarPagePlace kCedarPagesBPlace[kCedarPagesB] = {{640, 0}, {640, 256}, {704, 0}, {704, 256},
                                                                   {768, 0}, {768, 256}, {832, 0}, {832, 256},
                                                                   {512, 256}, {576, 0}, {384, 256}};

namespace cedar_layout {
template <int N>
struct List {
  int8_t at[N];
  constexpr int8_t operator[](int i) const { return at[i]; }
};
// A list of chunk runs {first, last}, -1 after them.
template <int N>
constexpr List<N> Chunks(std::initializer_list<std::pair<int, int>> runs) {
  List<N> l{};
  for (int i = 0; i < N; ++i) l.at[i] = -1;
  int n = 0;
  for (const auto& r : runs)
    for (int c = r.first; c <= r.second; ++c) l.at[n++] = int8_t(c);
  return l;
}
// Pages of the chunk pairs in order (the rest unused).
template <int N>
constexpr List<N> Pages(std::initializer_list<int> pages) {
  List<N> l{};
  for (int i = 0; i < N; ++i) l.at[i] = -1;
  int n = 0;
  for (int p : pages) l.at[n++] = int8_t(p);
  return l;
}
using SeqA = List<kCedarSeqLenA>;
using SeqB = List<kCedarSeqLenB>;
using UpA = List<kCedarPairsA>;
using UpB = List<kCedarPairsB>;
constexpr SeqA kNoneA = Chunks<kCedarSeqLenA>({});
constexpr SeqB kNoneB = Chunks<kCedarSeqLenB>({});
constexpr UpA kNoPagesA = Pages<kCedarPairsA>({});
constexpr UpB kNoPagesB = Pages<kCedarPairsB>({});
}  // namespace cedar_layout

inline constexpr cedar_layout::SeqA kCedarSeqA[5][kCedarSeqsA] = {
    {cedar_layout::Chunks<24>({{0, 11}}), cedar_layout::Chunks<24>({{0, 3}}), cedar_layout::Chunks<24>({{0, 7}}),
     cedar_layout::Chunks<24>({{18, 25}}), cedar_layout::Chunks<24>({{8, 15}})},
    {cedar_layout::Chunks<24>({{0, 3}}), cedar_layout::Chunks<24>({{0, 3}}), cedar_layout::Chunks<24>({{0, 5}}),
     cedar_layout::Chunks<24>({{6, 9}}), cedar_layout::kNoneA},
    {cedar_layout::Chunks<24>({{0, 3}}), cedar_layout::Chunks<24>({{0, 1}}), cedar_layout::Chunks<24>({{0, 3}}),
     cedar_layout::kNoneA, cedar_layout::kNoneA},
    {cedar_layout::Chunks<24>({{0, 3}}), cedar_layout::Chunks<24>({{0, 3}}), cedar_layout::Chunks<24>({{0, 3}}),
     cedar_layout::kNoneA, cedar_layout::kNoneA},
    {cedar_layout::Chunks<24>({{0, 3}}), cedar_layout::Chunks<24>({{0, 3}}), cedar_layout::Chunks<24>({{0, 3}}),
     cedar_layout::Chunks<24>({{4, 7}}), cedar_layout::kNoneA},
};
inline constexpr cedar_layout::UpA kCedarUploadA[5][kCedarSeqsA] = {
    {cedar_layout::Pages<12>({3, 4, 5, 6, 7, 12}), cedar_layout::Pages<12>({8, 12}),
     cedar_layout::Pages<12>({9, 10, 11, 12}), cedar_layout::Pages<12>({3, 4, 8, 12}),
     cedar_layout::Pages<12>({13, 14, 15, 5})},
    {cedar_layout::Pages<12>({2, 12}), cedar_layout::Pages<12>({3, 12}), cedar_layout::Pages<12>({4, 5, 12}),
     cedar_layout::Pages<12>({6, 12}), cedar_layout::kNoPagesA},
    {cedar_layout::Pages<12>({0, 12}), cedar_layout::Pages<12>({12}), cedar_layout::Pages<12>({1, 12}),
     cedar_layout::kNoPagesA, cedar_layout::kNoPagesA},
    {cedar_layout::Pages<12>({0, 12}), cedar_layout::Pages<12>({1, 12}), cedar_layout::Pages<12>({2, 12}),
     cedar_layout::kNoPagesA, cedar_layout::kNoPagesA},
    {cedar_layout::Pages<12>({0, 12}), cedar_layout::Pages<12>({1, 12}), cedar_layout::Pages<12>({2, 12}),
     cedar_layout::Pages<12>({3, 12}), cedar_layout::kNoPagesA},
};
inline constexpr cedar_layout::SeqB kCedarSeqB[5][kCedarSeqsB] = {
    {cedar_layout::Chunks<13>({{0, 1}}), cedar_layout::Chunks<13>({{0, 3}, {8, 9}}), cedar_layout::Chunks<13>({{0, 3}}),
     cedar_layout::kNoneB},
    {cedar_layout::Chunks<13>({{0, 1}}), cedar_layout::Chunks<13>({{0, 3}}), cedar_layout::Chunks<13>({{0, 5}}),
     cedar_layout::kNoneB},
    {cedar_layout::kNoneB, cedar_layout::kNoneB, cedar_layout::kNoneB, cedar_layout::kNoneB},
    {cedar_layout::Chunks<13>({{0, 1}}), cedar_layout::kNoneB, cedar_layout::kNoneB, cedar_layout::kNoneB},
    {cedar_layout::Chunks<13>({{0, 1}}), cedar_layout::Chunks<13>({{0, 1}}), cedar_layout::Chunks<13>({{0, 1}}),
     cedar_layout::Chunks<13>({{0, 1}})},
};
inline constexpr cedar_layout::UpB kCedarUploadB[5][kCedarSeqsB] = {
    {cedar_layout::Pages<10>({6}), cedar_layout::Pages<10>({0, 1, 6}), cedar_layout::Pages<10>({6, 7}),
     cedar_layout::kNoPagesB},
    {cedar_layout::Pages<10>({6}), cedar_layout::Pages<10>({6, 0}), cedar_layout::Pages<10>({6, 7, 8}),
     cedar_layout::kNoPagesB},
    {cedar_layout::kNoPagesB, cedar_layout::kNoPagesB, cedar_layout::kNoPagesB, cedar_layout::kNoPagesB},
    {cedar_layout::Pages<10>({6}), cedar_layout::kNoPagesB, cedar_layout::kNoPagesB, cedar_layout::kNoPagesB},
    {cedar_layout::Pages<10>({6}), cedar_layout::Pages<10>({7}), cedar_layout::Pages<10>({8}),
     cedar_layout::Pages<10>({9})},
};

// The one-shot unpacks: chunks 8 and 9 of the read buffer to a B page.
inline constexpr int kCedarOneShotFirst = 8;
inline constexpr int kCedarOneShotPageSet0 = 6, kCedarOneShotPageSet2 = 2;
