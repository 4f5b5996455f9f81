// SPDX-License-Identifier: MIT
// Captions and passages on their page: a line that would run past the
// right edge is broken at its last space that fits and goes on a row
// lower, the lines below it moving down; every line that fits is drawn as
// it always was.
#include "screens.h"
#include "draw.h"
#include <cstring>
#include <string>

namespace {

class Text : public Screens {};

// A row of the font is 8 pixels a character: each case starts its text so
// many characters short of the right edge.
TEST_F(Text, FirstRowEndsBeforeTheLastSpaceThatFits)
{
    struct Case {
        const char *text;
        int room;        // characters between the start and the right edge
        int first;       // characters in the first row
    } cases[] = {
        {"abcde", 5, 5},             // ends on the edge: whole
        {"abcdef", 5, 6},            // one word too long: left whole, for the edge to cut
        {"ab cdef", 5, 2},
        {"abc def", 3, 3},           // the space itself would lie past the edge
        {"a b c d e f", 5, 5},       // the last of the spaces that fit
        {"abcdefgh ij", 5, 11},      // no space fits: whole
        {"abcde fgh", 5, 5},         // the space just after the edge
        {"", 5, 0},
    };
    for (const Case &c : cases) {
        int x = screenwidth - c.room * text_length(font, "x");
        EXPECT_EQ(rowlength(c.text, x), c.first) << "\"" << c.text << "\" with room for " << c.room;
    }
}

// Drawn: each row in the font where it belongs, the space it broke at and
// nothing else drawn, and the count of rows said.
TEST_F(Text, BrokenLineGoesOnRowByRow)
{
    struct Case {
        const char *text;
        int room;
        std::vector<std::string> rows;
    } cases[] = {
        {"fits here", 9, {"fits here"}},
        {"one two three", 8, {"one two", "three"}},
        {"a bb ccc dddd", 4, {"a bb", "ccc", "dddd"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        clear_to_color(buffer, black);
        int x = screenwidth - c.room * text_length(font, "x"), y = 20;
        EXPECT_EQ(drawtextline(buffer, c.text, x, y, white, black), (int)c.rows.size());
        int drawn = 0, inside = 0;
        for (size_t r = 0; r < c.rows.size(); r++) {
            EXPECT_TRUE(textshown(c.rows[r].c_str(), x, y + textrowstep * r, white, black)) << c.rows[r];
            for (int j = 0; j < 8; j++)
                for (int i = 0; i < 8 * (int)c.rows[r].size(); i++)
                    inside += getpixel(buffer, x + i, y + textrowstep * r + j) != black;
        }
        for (int j = 0; j < screenheight; j++)
            for (int i = 0; i < screenwidth; i++)
                drawn += getpixel(buffer, i, j) != black;
        EXPECT_GT(inside, 0);
        EXPECT_EQ(drawn, inside) << "pixels drawn outside the rows";
    }
}

// Every caption and every passage stays within the screen's 640 pixels:
// drawn on a page wider than the screen, nothing shows past its edge,
// though the Sao Paulo passage holds a line too long for it.
TEST_F(Text, EveryCaptionAndPassageFitsTheScreen)
{
    const char *quoted = passages[1][1].text;
    ASSERT_GT(100 + text_length(font, quoted), screenwidth) << "nothing here to break";
    BITMAP *wide = create_bitmap(screenwidth + 160, screenheight);
    struct Page {
        int screen, page, background;
    };
    std::vector<Page> pages;
    for (int k = 0; k < 5; k++)
        if (k != 2)   // the blank page holds no caption
            pages.push_back({intro, k, white});
    for (int p = 0; p <= cities; p++)
        pages.push_back({storyscreen, p, black});
    for (const Page &p : pages) {
        SCOPED_TRACE(testing::Message() << "screen " << p.screen << " page " << p.page);
        g.shown.screen = p.screen;
        g.shown.page = p.page;
        drawgame(g, wide);
        int text = 0, past = 0;
        for (int y = 0; y < screenheight; y++)
            for (int x = 0; x < wide->w; x++)
                (x < screenwidth ? text : past) += getpixel(wide, x, y) != p.background;
        EXPECT_GT(text, 0);
        EXPECT_EQ(past, 0);
    }
    destroy_bitmap(wide);
}

// The Sao Paulo passage: its long line broken at the last space that fits,
// the rest a row lower, every word whole, and nothing else on the page.
TEST_F(Text, SaoPauloPassageBrokenWithItsWordsWhole)
{
    g.screen = storyscreen;
    g.currentcity = 1;
    frame(false);
    const Line &first = passages[1][0], &quoted = passages[1][1];
    EXPECT_TRUE(textshown(first.text, 100, first.y, white, black));
    std::string line = quoted.text;
    int breaks = 0;
    size_t at = 0;
    for (size_t i = 0; i < line.size(); i++) {
        if (line[i] != ' ')
            continue;
        std::string head = line.substr(0, i), rest = line.substr(i + 1);
        if (textshown(head.c_str(), 100, quoted.y, white, black) &&
            textshown(rest.c_str(), 100, quoted.y + textrowstep, white, black)) {
            breaks++;
            at = i;
        }
    }
    ASSERT_EQ(breaks, 1) << "the line shows broken at one space";
    std::string head = line.substr(0, at);
    EXPECT_LE(100 + text_length(font, head.c_str()), screenwidth);
    size_t next = line.find(' ', at + 1);
    if (next != std::string::npos) {
        EXPECT_GT(100 + text_length(font, line.substr(0, next).c_str()), screenwidth)
            << "a later space fits too";
    }
    // Nothing but the three rows.
    int rows[][2] = {{first.y, (int)std::strlen(first.text)},
                     {quoted.y, (int)at},
                     {quoted.y + textrowstep, (int)(line.size() - at - 1)}};
    int stray = 0;
    for (int y = 0; y < screenheight; y++)
        for (int x = 0; x < screenwidth; x++) {
            bool inrow = false;
            for (const auto &r : rows)
                inrow = inrow || (y >= r[0] && y < r[0] + 8 && x >= 100 && x < 100 + 8 * r[1]);
            stray += !inrow && pixel(x, y) != black;
        }
    EXPECT_EQ(stray, 0);
}

} // namespace
