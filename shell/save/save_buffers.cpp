#include "shell/save/save_buffers.h"

#include <cstring>

namespace {
// One record, so the three lie in this order in memory.
struct SaveBuffers {
  alignas(16) uint8_t title_area[kTitleAreaBytes];
  alignas(16) uint8_t checkpoint_image[kCheckpointImageBytes];
  alignas(16) uint8_t save_buffer[kSaveBufferBytes];
};
SaveBuffers g_buffers;
}  // namespace

uint8_t* TitleArea() { return g_buffers.title_area; }
uint8_t* CheckpointImage() { return g_buffers.checkpoint_image; }
uint8_t* SaveBuffer() { return g_buffers.save_buffer; }

void ClearCheckpointImage() { std::memset(g_buffers.checkpoint_image, 0, kCheckpointImageBytes); }
