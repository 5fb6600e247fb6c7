// The music decoder library: decodes music files in the console's RIFF
// container, whole in memory or streamed through a ring buffer that the
// caller refills from the file.
//
// Here, frames of our stand-in codec (framed 16-bit PCM, see
// platform/framed_pcm.h) decode to their samples; frames of the console's
// own codecs are reported once as unsupported and decode to silence of the
// right length, so the stream protocol runs on unchanged.
#pragma once

#include "console/errors.h"
#include "console/types.h"

enum : int {
  PSP_ATRAC_AT3PLUS = 0x1000,
  PSP_ATRAC_AT3 = 0x1001,
};

// Special results of the remaining-frame queries.
enum : int {
  PSP_ATRAC_ALLDATA_IS_ON_MEMORY = -1,
  PSP_ATRAC_NONLOOP_STREAM_DATA_IS_ON_MEMORY = -2,
  PSP_ATRAC_LOOP_STREAM_DATA_IS_ON_MEMORY = -3,
};

// Where to put the file data that a reset of the play position needs.
struct PspBufferInfo {
  uint8_t* pucWritePositionFirstBuf;
  uint32_t uiWritableByteFirstBuf;
  uint32_t uiMinWriteByteFirstBuf;
  uint32_t uiReadPositionFirstBuf;  // file offset to read from
  uint8_t* pucWritePositionSecondBuf;
  uint32_t uiWritableByteSecondBuf;
  uint32_t uiMinWriteByteSecondBuf;
  uint32_t uiReadPositionSecondBuf;
};

// An id for codec type PSP_ATRAC_AT3PLUS or PSP_ATRAC_AT3.
int sceAtracGetAtracID(int codecType);
int sceAtracReleaseAtracID(int atracID);

// Hands the decoder a buffer holding the file from its start. A buffer of at
// least the whole file plays from memory; a smaller one becomes the ring of a
// stream that the caller refills (sceAtracGetStreamDataInfo,
// sceAtracAddStreamData).
int sceAtracSetData(int atracID, uint8_t* buffer, SceSize bufferSize);
int sceAtracSetDataAndGetID(uint8_t* buffer, SceSize bufferSize);

// -1 loops for ever, 0 plays on past the loop end, n > 0 loops n more times.
// Needs loop information in the file.
int sceAtracSetLoopNum(int atracID, int loopNum);

// Decodes the next frame into `outSamples` (interleaved stereo); `outN` gets
// the sample count, `outEnd` 1 once the last sample is out, `outRemainFrame`
// the remaining-frame value after it.
int sceAtracDecodeData(int atracID, int16_t* outSamples, int* outN, int* outEnd, int* outRemainFrame);
// Frames the buffer holds beyond the decode position, or one of the special
// values above.
int sceAtracGetRemainFrame(int atracID, int* outRemainFrame);

// Where the next file data goes in the ring, how many bytes fit there and
// from which file offset they must come.
int sceAtracGetStreamDataInfo(int atracID, uint8_t** writePointer, uint32_t* availableBytes,
                              uint32_t* readOffset);
int sceAtracAddStreamData(int atracID, uint32_t bytesToAdd);

// Moving the play position: the first call says which file data the buffer
// needs; the second takes the sample and the bytes written.
int sceAtracGetBufferInfoForReseting(int atracID, uint32_t sample, PspBufferInfo* bufferInfo);
int sceAtracResetPlayPosition(int atracID, uint32_t sample, uint32_t bytesWrittenFirstBuf,
                              uint32_t bytesWrittenSecondBuf);

namespace sce_err {
inline constexpr int32_t kAtracApiFail = E(0x80630002);
inline constexpr int32_t kAtracNoAtracId = E(0x80630003);
inline constexpr int32_t kAtracInvalidCodecType = E(0x80630004);
inline constexpr int32_t kAtracBadAtracId = E(0x80630005);
inline constexpr int32_t kAtracUnknownFormat = E(0x80630006);
inline constexpr int32_t kAtracWrongCodecType = E(0x80630007);
inline constexpr int32_t kAtracBadCodecParams = E(0x80630008);
inline constexpr int32_t kAtracAllDataLoaded = E(0x80630009);
inline constexpr int32_t kAtracNoData = E(0x80630010);
inline constexpr int32_t kAtracSizeTooSmall = E(0x80630011);
inline constexpr int32_t kAtracBadSample = E(0x80630015);
inline constexpr int32_t kAtracBadFirstResetSize = E(0x80630016);
inline constexpr int32_t kAtracBadSecondResetSize = E(0x80630017);
inline constexpr int32_t kAtracAddDataIsTooBig = E(0x80630018);
inline constexpr int32_t kAtracNoLoopInformation = E(0x80630021);
inline constexpr int32_t kAtracSecondBufferNotNeeded = E(0x80630022);
inline constexpr int32_t kAtracBufferIsEmpty = E(0x80630023);
inline constexpr int32_t kAtracAllDataDecoded = E(0x80630024);
}  // namespace sce_err
