/*
 * Gives 'a', 'i' and codes 127-138 their own glyphs before asking SEQUOIA's mapping.
 */
#include "titles/ginkgo/screens/menu_text.h"

#include "titles/sequoia/screens/menu_text.h"

int32_t ginkgo_menu_glyph12(int32_t ch) {
  if (ch == 'a') return 41;
  if (ch == 'i') return 42;
  if (ch >= 127 && ch <= 138) return ch + 23;
  return sequoia_menu_glyph12(ch);
}
