// The pack file DATA.DPC: the shell's images and message texts as a tree of
// named files, looked up by '/'-separated paths and read whole or in pieces.
// Its directory image is read once and checked before every use.
#pragma once

#include <cstdint>

void OpenPackFile(const char* name);
// Bytes read; the entry's size when buffer is null; 0 when the path is not
// found or the pack is not open. A size of 0 reads the whole entry.
int ReadPackFile(const char* path, void* buffer, uint32_t size);
int SeekPackFile(const char* path, int32_t offset);
void ForgetPackEntry();
int FindPackEntry(const char* path, void* buffer, uint32_t size);
// An entry is its file record inside the directory image.
void SelectPackEntry(const uint8_t* entry);
int SeekPackEntry(const uint8_t* entry, int32_t offset);
int LoadfromPackFile(const uint8_t* entry, void* buffer, uint32_t size);

// For tests: whether the pack is open, and closing it again.
bool PackFileIsOpen();
void ClosePackFileForTests();
