// Command numbers of the graphics engine and the layout of their arguments.
// A command word is the command in bits 24-31 and its argument in bits 0-23.
#pragma once

#include <cstdint>

namespace pf::ge {

enum Cmd : uint8_t {
  kNop = 0x00,
  kVaddr = 0x01,
  kIaddr = 0x02,
  kPrim = 0x04,
  kBezier = 0x05,
  kSpline = 0x06,
  kBbox = 0x07,
  kJump = 0x08,
  kBjump = 0x09,
  kCall = 0x0A,
  kRet = 0x0B,
  kEnd = 0x0C,
  kSignal = 0x0E,
  kFinish = 0x0F,
  kBase = 0x10,
  kVtype = 0x12,
  kOffsetAddr = 0x13,
  kOrigin = 0x14,
  kRegion1 = 0x15,
  kRegion2 = 0x16,
  kLightingEnable = 0x17,
  kLightEnable0 = 0x18,
  kDepthClampEnable = 0x1C,
  kCullFaceEnable = 0x1D,
  kTextureMapEnable = 0x1E,
  kFogEnable = 0x1F,
  kDitherEnable = 0x20,
  kAlphaBlendEnable = 0x21,
  kAlphaTestEnable = 0x22,
  kZTestEnable = 0x23,
  kStencilTestEnable = 0x24,
  kAntiAliasEnable = 0x25,
  kPatchCullEnable = 0x26,
  kColorTestEnable = 0x27,
  kLogicOpEnable = 0x28,
  kBoneMatrixNumber = 0x2A,
  kBoneMatrixData = 0x2B,
  kMorphWeight0 = 0x2C,  // to 0x33
  kPatchDivision = 0x36,
  kPatchPrimitive = 0x37,
  kPatchFacing = 0x38,
  kWorldMatrixNumber = 0x3A,
  kWorldMatrixData = 0x3B,
  kViewMatrixNumber = 0x3C,
  kViewMatrixData = 0x3D,
  kProjMatrixNumber = 0x3E,
  kProjMatrixData = 0x3F,
  kTgenMatrixNumber = 0x40,
  kTgenMatrixData = 0x41,
  kViewportXScale = 0x42,
  kViewportYScale = 0x43,
  kViewportZScale = 0x44,
  kViewportXCenter = 0x45,
  kViewportYCenter = 0x46,
  kViewportZCenter = 0x47,
  kTexScaleU = 0x48,
  kTexScaleV = 0x49,
  kTexOffsetU = 0x4A,
  kTexOffsetV = 0x4B,
  kOffsetX = 0x4C,
  kOffsetY = 0x4D,
  kShadeMode = 0x50,
  kReverseNormal = 0x51,
  kMaterialUpdate = 0x53,
  kMaterialEmissive = 0x54,
  kMaterialAmbient = 0x55,
  kMaterialDiffuse = 0x56,
  kMaterialSpecular = 0x57,
  kMaterialAlpha = 0x58,
  kMaterialSpecularCoef = 0x5B,
  kAmbientColor = 0x5C,
  kAmbientAlpha = 0x5D,
  kLightMode = 0x5E,
  kLightType0 = 0x5F,  // lights: 0x5F to 0x9A
  kCull = 0x9B,
  kFrameBufPtr = 0x9C,
  kFrameBufWidth = 0x9D,
  kZBufPtr = 0x9E,
  kZBufWidth = 0x9F,
  kTexAddr0 = 0xA0,      // to 0xA7
  kTexBufWidth0 = 0xA8,  // to 0xAF
  kClutAddr = 0xB0,
  kClutAddrUpper = 0xB1,
  kTransferSrc = 0xB2,
  kTransferSrcW = 0xB3,
  kTransferDst = 0xB4,
  kTransferDstW = 0xB5,
  kTexSize0 = 0xB8,  // to 0xBF
  kTexMapMode = 0xC0,
  kTexShadeLs = 0xC1,
  kTexMode = 0xC2,
  kTexFormat = 0xC3,
  kLoadClut = 0xC4,
  kClutFormat = 0xC5,
  kTexFilter = 0xC6,
  kTexWrap = 0xC7,
  kTexLevel = 0xC8,
  kTexFunc = 0xC9,
  kTexEnvColor = 0xCA,
  kTexFlush = 0xCB,
  kTexSync = 0xCC,
  kFog1 = 0xCD,
  kFog2 = 0xCE,
  kFogColor = 0xCF,
  kTexLodSlope = 0xD0,
  kFrameBufPixFormat = 0xD2,
  kClearMode = 0xD3,
  kScissor1 = 0xD4,
  kScissor2 = 0xD5,
  kMinZ = 0xD6,
  kMaxZ = 0xD7,
  kColorTest = 0xD8,
  kColorRef = 0xD9,
  kColorTestMask = 0xDA,
  kAlphaTest = 0xDB,
  kStencilTest = 0xDC,
  kStencilOp = 0xDD,
  kZTest = 0xDE,
  kBlendMode = 0xDF,
  kBlendFixedA = 0xE0,
  kBlendFixedB = 0xE1,
  kDith1 = 0xE2,  // to 0xE5
  kLogicOp = 0xE6,
  kZWriteDisable = 0xE7,
  kMaskRgb = 0xE8,
  kMaskAlpha = 0xE9,
  kTransferStart = 0xEA,
  kTransferSrcPos = 0xEB,
  kTransferDstPos = 0xEC,
  kTransferSize = 0xEE,
};

inline constexpr uint32_t Word(Cmd c, uint32_t arg) { return (uint32_t(c) << 24) | (arg & 0xFFFFFF); }

// Addresses are 24 bits in the command plus upper bits in a second command.
// The console's engine takes 4 upper bits; ours takes 8 (bits 16-23 of the
// upper command), since module memory here lies above 256 MB.
inline constexpr uint32_t UpperArg(uint32_t addr) { return (addr >> 8) & 0xFF0000; }
inline constexpr uint32_t JoinAddr(uint32_t upper_arg, uint32_t low_arg) {
  return ((upper_arg & 0xFF0000) << 8) | (low_arg & 0xFFFFFF);
}

// Vertex type fields.
inline constexpr int VtTex(uint32_t vt) { return vt & 3; }
inline constexpr int VtColor(uint32_t vt) { return (vt >> 2) & 7; }
inline constexpr int VtNormal(uint32_t vt) { return (vt >> 5) & 3; }
inline constexpr int VtPos(uint32_t vt) { return (vt >> 7) & 3; }
inline constexpr int VtWeight(uint32_t vt) { return (vt >> 9) & 3; }
inline constexpr int VtIndex(uint32_t vt) { return (vt >> 11) & 3; }
inline constexpr int VtWeightCount(uint32_t vt) { return ((vt >> 14) & 7) + 1; }
inline constexpr int VtMorphCount(uint32_t vt) { return ((vt >> 18) & 7) + 1; }
inline constexpr bool VtThrough(uint32_t vt) { return (vt >> 23) & 1; }

}  // namespace pf::ge
