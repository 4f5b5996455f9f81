// SPDX-License-Identifier: MIT
// The count of the held: in a city, "Held N of 16" in the top right corner,
// N the people the rules hold caught in that frame, over the frame as it
// is drawn without it; nothing on the other screens.
#include "screens.h"
#include "draw.h"
#include "controls.h"
#include "settings.h"
#include <set>
#include <string>

namespace {

class Heldcount : public Screens {
protected:
    // The count's text for n held, and where it starts.
    static std::string text(int n) { return "Held " + std::to_string(n) + " of 16"; }
    static int left(int n) { return heldcountright - text_length(font, text(n).c_str()); }

    // The frame just drawn, with and without the count, differs only in
    // the count's box, and there shows n.
    void expectcount(int n, bool everypixel)
    {
        BITMAP *plain = create_bitmap(screenwidth, screenheight);
        blit(buffer, plain, 0, 0, 0, 0, screenwidth, screenheight);
        drawheldcount(g, true, buffer);
        EXPECT_TRUE(textshown(text(n).c_str(), left(n), heldcounttop, white, black))
            << "frame " << g.frame << ": " << text(n) << " not shown";
        if (everypixel) {
            int outside = 0;
            for (int y = 0; y < screenheight; y++)
                for (int x = 0; x < screenwidth; x++) {
                    bool inbox = y >= heldcounttop && y < heldcounttop + 8 && x >= left(n) &&
                                 x < heldcountright;
                    outside += !inbox && getpixel(plain, x, y) != pixel(x, y);
                }
            EXPECT_EQ(outside, 0) << "frame " << g.frame;
        }
        destroy_bitmap(plain);
    }
};

// Through a city's play, the hero sweeping wall to wall low over the
// street: every frame's count is the number of the game's own people
// caught in it, and it rises and falls as they are caught and rise away.
TEST_F(Heldcount, CountsTheGamesOwnCaughtPeopleThroughACitysPlay)
{
    entercity(3);
    hold(indown, true);
    while (g.heroy < 400)
        runframe();
    release(indown);
    std::set<int> seen;
    bool right = true;
    for (int f = 0; f < 1200; f++) {
        if (g.herox >= maxx - 4)
            right = false;
        if (g.herox <= 4)
            right = true;
        hold(inright, right);
        hold(inleft, !right);
        runframe();
        ASSERT_EQ(g.screen, cityscreen) << "the city came to peace: too easy to count";
        int n = 0;
        for (const Jumper &j : g.jumpers)
            n += j.state == caught;
        EXPECT_EQ(heldnow(g), n);
        seen.insert(n);
        expectcount(n, f % 100 == 0);
    }
    EXPECT_GE(seen.size(), 4u) << "the count hardly moved";
    EXPECT_GT(*seen.rbegin(), 0) << "nobody caught";
}

// All sixteen caught and none: the two ends of the count, and its width.
TEST_F(Heldcount, NoneAndAllSixteen)
{
    entercity(0);
    runframe();
    for (Jumper &j : g.jumpers)
        j.state = 0;
    drawgame(g, buffer);
    expectcount(0, true);
    catchall();
    drawgame(g, buffer);
    expectcount(16, true);
    EXPECT_GE(left(16), screenwidth / 2) << "not in the corner";
}

// The player's H: off as a first run starts, so the frame is the frame
// without it, pixel for pixel; a press shows it, with the number of the
// caught; held down it acts once; a press again hides it; while paused H
// does nothing.
TEST_F(Heldcount, HShowsAndHidesItAndItIsOffAtStart)
{
    settings = Settings();
    runcontrols(Input{}, false);
    entercity(2);
    for (int i = 0; i < 7; i++)
        g.jumpers[i] = {g.jumpers[i].x, 300, 0, 0, caught};
    struct Step {
        unsigned held;
        bool paused, shown;
    } steps[] = {
        {0, false, false},          {inheldcount, false, true}, {inheldcount, false, true},
        {0, false, true},           {inheldcount, false, false}, {0, false, false},
        {inheldcount, true, false}, {0, true, false},            {inheldcount, false, true},
    };
    int k = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << k++);
        runcontrols(Input{s.held}, s.paused);
        EXPECT_EQ(settings.showheld, s.shown);
        runframe();
        BITMAP *plain = create_bitmap(screenwidth, screenheight);
        blit(buffer, plain, 0, 0, 0, 0, screenwidth, screenheight);
        drawheldcount(g, settings.showheld, buffer);
        int n = heldnow(g), differ = 0, inbox = 0;
        ASSERT_GE(n, 7);
        for (int y = 0; y < screenheight; y++)
            for (int x = 0; x < screenwidth; x++) {
                bool box = y >= heldcounttop && y < heldcounttop + 8 && x >= left(n) && x < heldcountright;
                bool d = getpixel(plain, x, y) != pixel(x, y);
                (box ? inbox : differ) += d;
            }
        EXPECT_EQ(differ, 0);
        if (s.shown)
            EXPECT_TRUE(textshown(text(n).c_str(), left(n), heldcounttop, white, black));
        else
            EXPECT_EQ(inbox, 0) << "the count shows";
        destroy_bitmap(plain);
    }
    settings = Settings();
}

// Off the city nothing is drawn: the intro, the map, a passage.
TEST_F(Heldcount, OnlyInACity)
{
    struct Case {
        int screen, page;
    } cases[] = {{intro, 0}, {mapscreen, 0}, {storyscreen, 0}, {storyscreen, cities}};
    for (const Case &c : cases) {
        g.shown.screen = c.screen;
        g.shown.page = c.page;
        catchall();
        drawgame(g, buffer);
        BITMAP *plain = create_bitmap(screenwidth, screenheight);
        blit(buffer, plain, 0, 0, 0, 0, screenwidth, screenheight);
        drawheldcount(g, true, buffer);
        int differ = 0;
        for (int y = 0; y < screenheight; y++)
            for (int x = 0; x < screenwidth; x++)
                differ += getpixel(plain, x, y) != pixel(x, y);
        EXPECT_EQ(differ, 0) << "screen " << c.screen;
        destroy_bitmap(plain);
    }
}

} // namespace
