// SPDX-License-Identifier: MIT
// A caption's or a passage's line of text in the game's font. A line that
// would run past the screen's right edge is broken at its last space that
// fits and goes on in the next row, 14 pixels down, as often as it needs;
// the words stay as they are. A line that fits is drawn as it always was.
#include <algorithm>
#include <cstring>

#include "draw.h"

// How many characters of text make its first row when it starts at x:
// all of them if they fit, else those before the last space that fits. A
// first word too long for the row is left whole, to be cut by the edge.
int rowlength(const char *text, int x)
{
    int n = std::strlen(text);
    char row[textlinemax + 1];
    std::strncpy(row, text, textlinemax);
    row[std::min(n, textlinemax)] = 0;
    if (x + text_length(font, row) <= screenwidth)
        return n;
    int fits = n;
    for (int i = std::min(n, textlinemax) - 1; i > 0; i--) {
        if (text[i] != ' ')
            continue;
        row[i] = 0;
        if (x + text_length(font, row) <= screenwidth) {
            fits = i;
            break;
        }
    }
    return fits;
}

int drawtextline(BITMAP *to, const char *text, int x, int y, int fg, int bg)
{
    int rows = 0;
    char row[textlinemax + 1];
    for (;;) {
        int n = rowlength(text, x);
        int kept = std::min(n, textlinemax);
        std::memcpy(row, text, kept);
        row[kept] = 0;
        textout_ex(to, font, row, x, y + rows * textrowstep, fg, bg);
        rows++;
        if (!text[n])
            return rows;
        text += n + 1;   // the space the row broke at is not drawn
    }
}
