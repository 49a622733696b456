#pragma once

// Positions and sizes of the screen definitions are in twips: 1440 to the
// inch at the screen's logical resolution (15 twips a pixel at 96 DPI).
int twipsToPixels(int twips, double logicalDpi = 0); // 0: the primary screen's logical DPI
int pixelsToTwips(int pixels, double logicalDpi = 0);
