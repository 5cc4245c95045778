#pragma once
// The text side's life: fonts open lazily; the kit's end closes them all.

void KitFontsEnd();
// The default font's line height in pixels (0 when it has none).
int KitDefaultFontHeight();
