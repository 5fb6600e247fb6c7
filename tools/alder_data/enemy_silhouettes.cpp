// Placeholder art of ours: silhouettes for the sprites of small enemies of
// kinds 35-67 and of the path gunner (kind 26), so that a contact sheet
// tells them apart by shape as well as by colour. Each kind has one 16 x 16
// picture; its four patterns show it as drawn, mirrored, with its two
// colours exchanged, and both. A kind that walks has a stride as well,
// which its third and fourth patterns show (drawn and mirrored) instead of
// the exchanged colours. To restyle a kind, redraw its picture: '.' is
// clear, 'o' the outline (colour 0), 'g' grey (1), 'w' white (2), 'a', 'b'
// and 'c' the palette's colours 3, 6 and 9 (the sprite's palette sets their
// hues).
#include <string_view>

#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

struct Art {
  int kind;
  std::string_view rows[16];
  std::string_view stride[16] = {};
};

constexpr Art kArt[] = {
    {26,
     {"................", "......oooo......", ".....owwwwo.....", ".....owaawo.....", "......oooo......",
      ".....oaaaao.....", "ooooooaaaaoo....", "occcgggaaaaao...", "ooooooaaaaao....", ".....oabbbo.....",
      ".....obbbbo.....", ".....obooboo....", ".....obo.obo....", ".....obo.obo....", "....ogo..ogo....",
      "....ooo..ooo...."},
     {"................", "......oooo......", ".....owwwwo.....", ".....owaawo.....", "......oooo......",
      ".....oaaaao.....", "ooooooaaaaoo....", "occcgggaaaaao...", "ooooooaaaaao....", ".....oabbbo.....",
      ".....obbbbo.....", "....obboobbo....", "...obbo..obbo...", "..obbo....obbo..", ".ogo.......ogo..",
      ".ooo.......ooo.."}},  // path gunner: a soldier with a rifle, standing and in its stride
    {35, {"................", ".....oooooo.....", "....oaaaaaao....", "...oaabbbbaao...", "..oaabwwwwbaao..",
          "..oabwoooowbao..", ".oaabwoccowbaao.", ".oaabwoccowbaao.", ".oaabwoooowbaao.", ".oaaabwwwwbaaao.",
          "..oaaabbbbaaao..", "..ogaaaaaaaago..", "...oggggggggo...", "....oooooooo....", "................",
          "................"}},  // formation core: a hexagonal hub with an eye
    {36, {"................", "..oooooooooooo..", "..oaaaaaaaaaao..", "..oabbbbbbbbao..", "...oabbbbbbao...",
          "...oaabwwbaao...", "....oabwwbao....", "....oaabbaao....", ".....oabbao.....", ".....oaaaao.....",
          "......oaao......", "......oggo......", ".......oo.......", "................", "................",
          "................"}},  // upper module: a wedge that docks from above
    {37, {"................", "......oooo......", ".....obbbbo.....", "oooooaaaaaaooooo", "occcaaaaaaaaaggo",
          "ooooaawwwwaaaggo", "...oaaoooowaaago", ".oooaaoccowaaaao", "ocbbaaoccowaaaao", ".oooaaoooowaaago",
          "...oaaawwwaaaggo", "ooooaaaaaaaaaggo", "occcaaaaaaaaaggo", "oooooaaaaaaooooo", ".....obbbbo.....",
          "......oooo......"}},  // assembled gunship: a heavy hull with three guns
    {38, {"................", "................", "................", ".......oo.......", "......oggo......",
          "......oaao......", ".....oaaaao.....", ".....oabbao.....", "....oaabbaao....", "....oabwwbao....",
          "...oaabwwbaao...", "...oabbbbbbao...", "..oabbbbbbbbao..", "..oaaaaaaaaaao..", "..oooooooooooo..",
          "................"}},  // lower module: a wedge that docks from below
    {39, {"................", "......oooo......", ".....owbbwo.....", "....obbbbbbo....", "...obbwwwwbbo...",
          "..obbbooooobbo..", "..oaaaaaaaaaao..", ".oaaggggggggaao.", ".oagoaoaoaoagao.", ".oaggggggggggao.",
          ".oaaaaaaaaaaaao.", "oggggggggggggggo", "oaaaaaaaaaaaaaao", "oooooooooooooooo", "................",
          "................"}},  // fixed installation: a dome on a walled base
    {40, {"................", "................", ".......oo.......", "......obbo......", "....oobwwboo....",
          "...ocbbbbbbco...", "..oooooaaooooo..", "..oggggaaggggo..", "oooaaaaaaaaaaooo", "owaaaaaaaaaaaaao",
          ".owaaawawawaaao.", "..owaaaaaaaaao..", "...ooooooooooo..", "....cccccccc....", "................",
          "................"}},  // cruiser: a hull with a bridge and a wake
    {41, {"................", "................", ".....ooo........", "....oaaao.......", "...oaabaaoo.....",
          "..oaabbbaaao....", "..oabbwbbaaoo...", ".oaabbbbaaaaao..", ".oaaaabbaagaao..", "..oaaaaaagggao..",
          "..ooaaaaaggao...", "....oaaaaaaoo...", ".....ooaaao.....", ".......ooo......", "................",
          "................"}},  // thrown fragment: a jagged rock
    {42, {"................", "....oooooooo....", "...oggggggggo...", "..oggaaaaaaggo..", ".ogaaaaaaaaaago.",
          ".ogaaaaaaaaaago.", ".ogaoooooooaago.", ".ogaocccccoaago.", ".ogaoooooooaago.", ".ogaaaaaaaaaago.",
          ".ogaabbbbbbaago.", "..oggaaaaaaggo..", "...oggggggggo...", "....oooooooo....", "................",
          "................"}},  // armoured shooter: a shell with a firing slit
    {43, {"................", "................", "................", "oo..............", "oaoo............",
          "oaaaoo..........", ".oaabboooooo....", ".oaabbbbbbbbwoo.", ".oaabbbbbbbbwwwo", ".oaabbbbbbbbwoo.",
          ".oaabboooooo....", "oaaaoo..........", "oaoo............", "oo..............", "................",
          "................"}},  // burst flyer: a small dart
    {44, {"................", ".....oooo.......", "....owwwwo......", "....oaaaao......", "...oaaaaaaoooooo",
          "..oaaaaaaaaccccc", "..oaaaaaaaaooooo", "..oaabbbbaao....", "..oaabbbbaao....", "...oaaaaaao.....",
          "...oaaooaao.....", "...oaao.oaao....", "..ogggo..oggo...", "..ooooo..oooo...", "................",
          "................"}},  // arm striker: a walker with its arm out
    {45, {"................", "..........oo....", "........ooao....", "......ooaaao....", ".ooooooaaaao....",
          "owwbbbbbbbbaoooo", ".ooooooaaaaaaggo", "owwbbbbbbbbaoooo", ".ooooooaaaao....", "......ooaaao....",
          "........ooao....", "..........oo....", "................", "................", "................",
          "................"}},  // diving flyer: swept wings
    {49, {"................", "................", ".....oooooo.....", "....oaaaaaao....", "...oaawwaaaao...",
          "..oaawwaaaaaao..", "..oaaaaaaaaaao..", "..oabbbbbbbbao..", "..oaaaaaaaaaao..", "...oaaaaaaaao...",
          "....oooooooo....", "...ogo....ogo...", "..ogo......ogo..", "..oo........oo..", "................",
          "................"}},  // leaping pod: a round pod on springy legs
    {50, {"................", "................", "................", "................", "...oooooooooo...",
          "..oaaaaaaaaaao..", ".oaawwaaaaaaaao.", ".oaaaaaaaaaaaao.", ".oabbbbbbbbbbao.", ".oooooooooooooo.",
          "..ogo.ogo.ogo...", ".ogo.ogo.ogo....", ".oo..oo..oo.....", "................", "................",
          "................"}},  // patrol carrier: a walking platform
    {51, {"................", "................", "...oooooooooo...", "..oggggggggggo..", ".ogaaaaaaaaaago.",
          "oooaaaaaaaaaaooo", "oggggggggggggggo", "oaaaaaaaaaaaaaao", "oaawwaaaaaaaaaao", "oaaaaaaaaaaaaaao",
          "oooooooooooooooo", "obbobbobbobbobbo", "oogooogooogooogo", ".oooooooooooooo.", "................",
          "................"}},  // armoured carrier: a heavy tracked hull
    {54, {"................", "......ooo.......", ".....owwwo......", ".....owwwo......", "......ooo.......",
          ".....oaaao......", "....oaaaaaoooo..", "....oaaaaaaccco.", "....oabbbaoooo..", ".....obbbo......",
          ".....oaoao......", "....oaooaao.....", "....oao.oao.....", "...ogo...ogo....", "...oo.....oo....",
          "................"}},  // foot soldier: a figure with a gun
    {55, {"................", "................", "................", "................", "................",
          "......oooooo....", "....ooaaaawwo...", "..ooaaaaaaaaoo..", ".oaaaaaaaaaaaaao", "oggggggggggggggo",
          ".oooooooooooooo.", "..cc..cc..cc....", ".cc..cc..cc.....", "................", "................",
          "................"}},  // skimmer: a flat hull over its spray
    {56, {"................", ".oo..oo..oo..oo.", ".oaooaooaooaooao", ".oaaaaaaaaaaaaao", ".oaaaaaaaaaaaaao",
          ".oaggggggggggaao", ".oagooagooagoaao", ".oagooagooagoaao", ".oaggggggggggaao", ".oaaaaaaaaaaaaao",
          ".oabbbbbbbbbbbao", ".oabbboooobbbbao", ".oabbbowwobbbbao", ".oabbbowwobbbbao", "oooooooooooooooo",
          "................"}},  // fixed fortress: a battlemented wall
    {57, {"................", "..oo........oo..", ".obbo......obbo.", ".obboo....oobbo.", "..oobbo..obboo..",
          "....obboobbo....", "....oaaaaaao....", "...oaawaawaao...", "...oaaaaaaaao...", "...oaaaaaaaao...",
          "....oaaaaaao....", "....obboobbo....", "..oobbo..obboo..", ".obboo....oobbo.", ".obbo......obbo.",
          "..oo........oo.."}},  // grabber: a body with four claws
    {62, {"................", "................", "................", "................", ".......oooo.....",
          "......owwbbo....", "..ooooaaaaaoooo.", ".oaaaaaaaaaaaaao", "oaaaaaaaaaaaaaao", "oggggggggggggggo",
          ".ooooooooooooo..", "..oggo....oggo..", "..ogwgo..ogwgo..", "...ooo....ooo...", "................",
          "................"}},  // runner: a low buggy on two wheels
    {63, {"................", "......oooo......", "....oobbbboo....", "...obbwwbbbbo...", "...obwwbbbbbo...",
          "...obbbbbbbbo...", "....obbbbbbo....", ".....oooooo.....", ".....oggggo.....", "...oooaaaaooo...",
          "..oaaaaaaaaaao..", "..ocoaaaaaaoco..", "...oooaaaaooo...", ".....oooooo.....", "................",
          "................"}},  // bobbing flyer: a gondola under a balloon
    {65, {"................", "................", "................", "................", "................",
          "........ooo.....", "..oooooogaoooo..", ".owaaaaaaaaaaccc", "oowaaaaaaaaaaccc", ".owaaaaaaaaaaccc",
          "..oooooogaoooo..", "........ooo.....", "................", "................", "................",
          "................"}},  // straight missile: flies left
    {66, {"................", "................", "................", ".......oo.......", "......obbo......",
          ".....oaaaao.....", "....oawwaaao....", "...oaawaaaaao...", "...oaaaaaaaao...", "...oaaaaaaaao...",
          "....oaaaaaao....", ".....oaaaao.....", "......oooo......", "................", "................",
          "................"}},  // mortar shell: a round shell with its fuse
    {67, {"................", ".....oooooo.....", "...ooaaaaaaoo...", "..oaawwaaaaaao..", "..oawwaaaaaaao..",
          ".oaawaaaaaaaaao.", ".oaaaaaaaaaaaao.", ".oaaaaabbaaaaao.", ".oaaaabbbbaaaao.", ".oaaaaabbaaaaao.",
          "..oaaaaaaaaaao..", "..oaaaaaaaaaao..", "...ooaaaaaaoo...", ".....oooooo.....", "................",
          "................"}},  // orb: a sphere with a glint
};

uint8_t Colour(char c, bool swapped) {
  switch (c) {
    case 'o':
      return 0;
    case 'g':
      return 1;
    case 'w':
      return 2;
    case 'a':
      return swapped ? 6 : 3;
    case 'b':
      return swapped ? 3 : 6;
    case 'c':
      return 9;
    default:
      return 15;
  }
}

}  // namespace

void DrawEnemySilhouettes(Page& pg, int page) {
  for (const Art& art : kArt) {
    if (int(alder::kSmallEnemyPage) + art.kind / 4 != page) continue;
    for (int v = 0; v < 4; ++v) {
      const int cell = (art.kind % 4) * 4 + v;
      const int x0 = (cell % 16) * 16, y0 = (cell / 16) * 16;
      const bool mirrored = (v & 1) != 0, walks = !art.stride[0].empty();
      const bool swapped = (v & 2) != 0 && !walks;
      const std::string_view* rows = (v & 2) != 0 && walks ? art.stride : art.rows;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          const std::string_view row = rows[y];
          const char c = size_t(x) < row.size() ? row[size_t(mirrored ? 15 - x : x)] : '.';
          pg[size_t(y0 + y) * kPageSide + size_t(x0 + x)] = Colour(c, swapped);
        }
      }
    }
  }
}

}  // namespace alder_data
