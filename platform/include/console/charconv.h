// Character-code conversion between UTF-8, UTF-16 (UCS-2 on the console) and
// Shift-JIS.
//
// Our declarations, with the call names the modules use. Conversions write at
// most `count` bytes including a terminating NUL (always written when count
// allows) and return the number of characters converted, without the NUL. A
// character that cannot be converted becomes the error character of the
// target code (by default '?').
#pragma once

#include "console/errors.h"
#include "console/types.h"

int sceCccUTF8toUTF16(uint16_t* dst, SceSize count, const char* src);
int sceCccUTF8toSJIS(char* dst, SceSize count, const char* src);
int sceCccUTF16toUTF8(char* dst, SceSize count, const uint16_t* src);
int sceCccUTF16toSJIS(char* dst, SceSize count, const uint16_t* src);
int sceCccSJIStoUTF8(char* dst, SceSize count, const char* src);
int sceCccSJIStoUTF16(uint16_t* dst, SceSize count, const char* src);

// Characters (not bytes) in a NUL-terminated string.
int sceCccStrlenUTF8(const char* str);
int sceCccStrlenUTF16(const uint16_t* str);
int sceCccStrlenSJIS(const char* str);

// The console loads its Shift-JIS tables from a file and hands them over;
// ours come from the host, so the tables are accepted and not read.
void sceCccSetTable(const void* jis2ucs, const void* ucs2jis);

// The error characters; each returns the previous one.
int sceCccSetErrorCharUTF8(int ch);
int sceCccSetErrorCharUTF16(int ch);
int sceCccSetErrorCharSJIS(int ch);
