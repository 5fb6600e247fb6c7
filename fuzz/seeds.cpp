// Makes the fuzz targets' seed corpora with the project's own builders and
// writers: fuzz_seeds OUT writes OUT/<target>/<seed> for every target, then
// OUT/stamp. Seeds are small, so that the fuzzer mutates them quickly.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/ge.h"
#include "console/gu.h"
#include "platform/byte_order.h"
#include "platform/command_line.h"
#include "platform/exec_record.h"
#include "platform/memory_map.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/sound/sound_config.h"
#include "shell/system/handover.h"
#include "shell/system/serializer.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_settings.h"
#include "titles/alder/board/image_layout.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/cedar_data/sound_bank.h"
#include "tools/mestool/meswrite.h"
#include "tools/music_encoder/music_encoder.h"
#include "tools/packfile/packfile.h"
#include "tools/sound_data/effect_bank.h"
#include "tools/timwrite/timwrite.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string g_out;
bool g_ok = true;

void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  pf::HostHeapScope host;
  std::filesystem::create_directories(g_out + "/" + target);
  std::ofstream out(g_out + "/" + target + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) g_ok = false;
}

void PutText(const std::string& target, const std::string& name, const std::string& text) {
  Put(target, name, Bytes(text.begin(), text.end()));
}

Bytes Cat(const Bytes& head, const Bytes& rest) {
  Bytes b(head.size() + rest.size());
  std::copy(head.begin(), head.end(), b.begin());
  std::copy(rest.begin(), rest.end(), b.begin() + std::ptrdiff_t(head.size()));
  return b;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_seeds: %s\n", what.c_str());
  g_ok = false;
}

void PackSeeds() {
  std::string err;
  Bytes pack;
  if (!packfile::Build("DATA", {{"A.BIN", {1, 2, 3}}, {"DIR/B.BIN", {4, 5}}, {"DIR/SUB/C.BIN", {6}}}, pack, err)) {
    Fail(err);
  }
  Put("pack_file", "three", pack);
  if (!packfile::Build("DATA", {{"LOADING/LOADING.AIM", Bytes(40, 7)}}, pack, err)) Fail(err);
  Put("pack_file", "one", pack);
}

void ImageSeeds() {
  for (int format = 0; format < 8; ++format) {
    aimwrite::Image im;
    im.format = format;
    im.width = 8, im.height = 4;
    std::vector<uint32_t> rgba(32);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = 0xFF000000u | uint32_t(i % 16 * 0x050301);
    std::string err;
    Bytes aim;
    if (!aimwrite::FromRgba(rgba, 8, 4, format, im, err) || !aimwrite::Encode(im, aim, err)) Fail(err);
    Put("aim", "aim_format" + std::to_string(format), Cat({0}, aim));
    if (format == 5) {
      Bytes bg;
      if (!aimwrite::EncodeBg(16, 8, 8, 4, im, bg, err)) Fail(err);
      Put("aim", "bg", Cat({1}, bg));
    }
  }
}

void MessageSeeds() {
  std::vector<meswrite::Codes> m;
  std::string err;
  if (!meswrite::Parse("HELLO\\nWORLD\n#MARK 12\nA\\x0105B\n\n", m, err)) Fail(err);
  Put("mes", "four", meswrite::Encode(m));
}

void SoundSeeds() {
  std::vector<int16_t> pcm(2 * 3000);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(8000 * std::sin(double(i / 2) * 0.05));
  Put("music", "tone", tools::music::EncodeTrack(pcm.data(), 3000, 2));
  tools::music::TrackOptions part;
  part.whole_loop = false;
  part.loop_start = 200;
  part.loop_end = 900;
  part.samples_per_frame = 256;
  Put("music", "tone_part_loop", tools::music::EncodeTrack(pcm.data(), 1200, 1, part));

  Bytes bank;
  std::vector<tools::sound::EffectRow> rows;
  std::string err;
  if (!tools::sound::BuildEffectBank(tools::sound::CommonBankEffects(), bank, rows, err)) Fail(err);
  // The common bank up to the end of its first effects, a few kilobytes.
  size_t end = rows.empty() ? 0 : size_t(rows[0].sample_offset) + rows[0].size;
  for (const auto& r : rows) {
    if (size_t(r.sample_offset) + r.size <= 16384) end = std::max(end, size_t(r.sample_offset) + r.size);
  }
  bank.resize(std::min(bank.size(), end));
  Put("effect_bank", "common_head", bank);
}

void ScriptSeeds() {
  PutText("input_script", "steps", "# title, start, run right\n@120\n2 start\n30 right cross lx=255\n10 hold ly=0\n");
  PutText("input_script", "every_button",
          "1 select start up right down left l r triangle circle cross square home hold\n");
  PutText("dialog_script", "answers",
          "# the first load is refused\nsavedata cancel\nmessage no\nsavedata select 2\nnetconf confirm\nsharing cancel\n");
}

void RecordSeeds() {
  pf::exec::Record r;
  r.path = "disc0:/PSP_GAME/USRDIR/ALDER.PRX";
  r.args = {'R', 'e', 't', 'u', 'r', 'n', 0, 0x34, 0x12, 0};
  Bytes bytes;
  if (!pf::exec::Encode(r, bytes)) Fail("exec record");
  Put("exec_record", "return", bytes);
}

void DeflateSeeds() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "the quick brown fox " + std::to_string(i * i) + "\n";
  for (int kind = 0; kind < 3; ++kind) {
    const int bits = kind == 0 ? -15 : kind == 1 ? 15 : 31;  // raw, zlib, gzip
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, uLong(text.size())));
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = uInt(text.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    const uint16_t size = uint16_t(text.size());
    Bytes head = {uint8_t(kind), 0, 0};
    pf::PutLe16(&head[1], size);
    const Bytes seed = Cat(head, out);
    Put("deflate", kind == 0 ? "raw" : kind == 1 ? "zlib" : "gzip", seed);
  }
}

void AlderSeeds() {
  // Patches on the placeholder image: none (the image as built), the
  // pattern table moved, one pattern's record moved, a palette block moved.
  Put("alder_data", "as_built", {});
  auto patch = [](uint32_t at, const Bytes& bytes) {
    return Cat({uint8_t(at), uint8_t(at >> 8), uint8_t(at >> 16), uint8_t(bytes.size() - 1)}, bytes);
  };
  Put("alder_data", "table_moved", patch(alder::kPatternTableLong, {0x00, 0x0F, 0xFF, 0x00}));
  Put("alder_data", "palette_block_moved", patch(alder::kPaletteAnimBank2, {0x00, 0x20, 0x00, 0x00}));
}

void DisplayListSeeds() {
  // Lists built by the display-list library where the fuzz target runs them
  // (1 MB into video memory), vertices and textures inside the list.
  auto build = [](const std::string& name, void (*draw)()) {
    void* list = static_cast<uint8_t*>(sceGeEdramGetAddr()) + 0x100000;
    std::memset(list, 0, 0x80000);
    sceGuStart(GU_DIRECT, list);
    sceGuDrawBuffer(GU_PSM_8888, nullptr, 512);
    sceGuDepthBuffer(reinterpret_cast<void*>(uintptr_t{0x88000}), 512);
    sceGuScissor(0, 0, 480, 272);
    draw();
    const int bytes = sceGuFinish();
    sceGuSync(0, 0);
    const uint8_t* p = static_cast<const uint8_t*>(list);
    Put("display_list", name, Bytes(p, p + std::max(bytes, 0)));
  };
  struct TV {
    uint16_t u, v;
    uint32_t color;
    int16_t x, y, z, pad;
  };
  constexpr int kTV = GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;
  sceGuInit();
  build("t4_sprites_blended", [] {
    auto* pal = static_cast<uint32_t*>(sceGuGetMemory(16 * 4));
    for (int i = 0; i < 16; ++i) pal[i] = 0x80000000u | uint32_t(i * 0x110F0D);
    auto* tex = static_cast<uint8_t*>(sceGuGetMemory(16 * 16 / 2));
    for (int i = 0; i < 128; ++i) tex[i] = uint8_t(i * 37);
    sceGuEnable(GU_TEXTURE_2D);
    sceGuEnable(GU_BLEND);
    sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
    sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
    sceGuClutLoad(2, pal);
    sceGuTexMode(GU_PSM_T4, 0, 0, 0);
    sceGuTexImage(0, 16, 16, 16, tex);
    auto* v = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
    v[0] = TV{0, 0, 0xFFFFFFFFu, 10, 10, 0, 0};
    v[1] = TV{16, 16, 0xFFFFFFFFu, 42, 42, 0, 0};
    v[2] = TV{16, 0, 0xFF80FF80u, 60, 10, 0, 0};
    v[3] = TV{0, 16, 0xFF80FF80u, 28, 26, 0, 0};
    sceGuDrawArray(GU_SPRITES, kTV, 4, nullptr, v);
  });
  // A sprite whose texture coordinates start near 65,000 texels on a
  // 64-texel texture: they once stepped past 32 bits.
  build("sprite_far_outside", [] {
    auto* tex = static_cast<uint32_t*>(sceGuGetMemory(64 * 4 * 4));
    for (int i = 0; i < 256; ++i) tex[i] = 0xFF000000u | uint32_t(i % 64) << 2;
    sceGuEnable(GU_TEXTURE_2D);
    sceGuTexMode(GU_PSM_8888, 0, 0, 0);
    sceGuTexImage(0, 64, 4, 64, tex);
    auto* v = static_cast<TV*>(sceGuGetMemory(2 * sizeof(TV)));
    v[0] = TV{65000, 0, 0xFFFFFFFFu, 0, 0, 0, 0};
    v[1] = TV{65100, 4, 0xFFFFFFFFu, 100, 4, 0, 0};
    sceGuDrawArray(GU_SPRITES, kTV, 2, nullptr, v);
  });
  build("gouraud_triangles_linear", [] {
    auto* tex = static_cast<uint16_t*>(sceGuGetMemory(8 * 8 * 2));
    for (int i = 0; i < 64; ++i) tex[i] = uint16_t(i * 0x0421 | 0x8000);
    sceGuEnable(GU_TEXTURE_2D);
    sceGuShadeModel(GU_SMOOTH);
    sceGuTexMode(GU_PSM_5551, 0, 0, 0);
    sceGuTexImage(0, 8, 8, 8, tex);
    sceGuTexFilter(GU_LINEAR, GU_LINEAR);
    sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
    sceGuEnable(GU_DEPTH_TEST);
    sceGuDepthFunc(GU_GEQUAL);
    auto* v = static_cast<TV*>(sceGuGetMemory(6 * sizeof(TV)));
    v[0] = TV{0, 0, 0xFF0000FFu, 100, 20, 10, 0};
    v[1] = TV{300, 8, 0xFF00FF00u, 400, 60, 20, 0};
    v[2] = TV{8, 900, 0xFFFF0000u, 120, 250, 30, 0};
    v[3] = TV{65000, 0, 0xFFFFFFFFu, 0, 0, 0, 0};
    v[4] = TV{65535, 0, 0xFFFFFFFFu, 480, 0, 0, 0};
    v[5] = TV{65000, 8, 0xFFFFFFFFu, 0, 8, 0, 0};
    sceGuDrawArray(GU_TRIANGLES, kTV, 6, nullptr, v);
  });
}

// The save side's images, as the shell writes them: a checkpoint image, the
// system data's entry (title area and form), and a hand-over block.
void SaveSeeds() {
  shelltest::RunInKernel([] {
    CreateTitleSettings();
    ResetTitleSettings();
    ClearCheckpointImage();
    std::memset(TestGameState(), 0x5A, kTestStateBytes);
    {
      SingletonUse<CSaveController> sc;
      sc->LoadImage(CheckpointImage());
      sc->BuildDirectory();
    }
    Put("save_image", "checkpoint", Cat({0}, Bytes(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes)));
    StoreTitleSettings();
    Bytes entry(TitleArea(), TitleArea() + kTitleAreaBytes);
    {
      SingletonUse<CSystemData> sd;
      CMemoryStream s;
      s.WriteObject(*sd);
      entry.insert(entry.end(), s.GetBuffer().data(), s.GetBuffer().data() + s.GetBuffer().size());
    }
    Put("save_image", "system_data", Cat({1}, entry));
    uint32_t len = 0;
    BuildHandover(&len);
    uint32_t n;
    {
      SingletonUse<CSystemData> sd;
      CMemoryStream s;
      s.WriteObject(*sd);
      n = uint32_t(s.GetBuffer().size()) + kHandoverExtraBytes;
    }
    const uint8_t* top = static_cast<const uint8_t*>(sceGeEdramGetAddr()) + kHandoverTop;
    Put("handover", "return", Bytes(top - n - sizeof(HandoverHeader), top));
  });
}

}  // namespace

// CEDAR's TIM chains (a count byte, then the chain) and sound-bank headers.
void CedarSeeds() {
  const Bytes three = timwrite::EncodeChain({timwrite::Numbered(0, 320, 0, 4, 2, 0, 480, 1),
                                             timwrite::Numbered(1, 512, 256, 3, 1, 0, 496, 2),
                                             timwrite::Numbered(2, 1020, 500, 4, 3, 0, 0, 3)});
  Put("cedar_tim_chain", "three_modes", Cat({3}, three));
  timwrite::Image two_rows = timwrite::Numbered(0, 256, 8, 2, 2, 16, 470, 4);
  two_rows.clut_rect.h = 2;
  two_rows.colours.resize(32, 0x7FFF);
  Put("cedar_tim_chain", "two_colour_rows", Cat({1}, timwrite::Encode(two_rows)));

  std::vector<cedardata::Tone> tones(3);
  tones[1].sample = 1;
  tones[1].pan = 100;
  tones[2].sample = 2;
  tones[2].kind = 4;
  Put("cedar_sound_bank", "three_tones", cedardata::SoundBank(tones, {0, 0x40, 0x80}));
  Put("cedar_sound_bank", "empty", cedardata::SoundBank({}, {}));
}

int main(int argc, char** argv) {
  {
    pf::HostHeapScope host;
    pf::cli::Parser cli("fuzz_seeds", "Writes every fuzz target's seed inputs, made with the project's own builders.");
    cli.Arg("OUT", g_out, "the folder: a folder of seeds for each target below it");
    if (int status; !cli.Parse(argc, argv, status)) return status == 0 ? 0 : 2;
  }
  PackSeeds();
  ImageSeeds();
  MessageSeeds();
  SoundSeeds();
  ScriptSeeds();
  RecordSeeds();
  DeflateSeeds();
  AlderSeeds();
  DisplayListSeeds();
  SaveSeeds();
  CedarSeeds();
  if (!g_ok) return 1;
  Put(".", "stamp", {});
  return 0;
}
