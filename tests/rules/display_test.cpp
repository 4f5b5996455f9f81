// SPDX-License-Identifier: MIT
// The choice of graphics mode, driven by a stand-in for the library's mode
// setting that refuses the modes a test names, and the enlarged picture.
#include "support.h"
#include <functional>
#include <string>

// The stand-in: the test binaries link with --wrap for the library's mode
// setting, close button and vsync, so the game's calls land here; the desktop's
// size and the window title come from the system driver, which the fixture
// replaces with a copy that points at the stand-in. Every call is logged in
// order.
static std::vector<std::string> displaylog;
static bool desktopknown;
static int desktopw, desktoph;
static std::function<bool(int card, int w, int h)> accepts;
static void (*closebutton)();
static const int standincolour = 0xff00ff;   // a fresh mode's screen, before the game clears it

static std::string modename(int card, int w, int h)
{
    std::string kind = card == GFX_AUTODETECT_FULLSCREEN ? "fullscreen "
                     : card == GFX_AUTODETECT_WINDOWED   ? "window "
                                                         : "card " + std::to_string(card) + " ";
    return kind + std::to_string(w) + "x" + std::to_string(h);
}

static int standindesktop(int *w, int *h)
{
    if (!desktopknown)
        return -1;
    *w = desktopw;
    *h = desktoph;
    return 0;
}

extern "C" int __wrap_set_gfx_mode(int card, int w, int h, int, int)
{
    displaylog.push_back(modename(card, w, h));
    if (!accepts(card, w, h)) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "The stand-in refuses this mode");
        return -1;
    }
    static BITMAP *standin;
    if (standin)
        destroy_bitmap(standin);
    screen = standin = create_bitmap(w, h);
    clear_to_color(screen, standincolour);
    return 0;
}

extern "C" void __wrap_vsync()
{
    displaylog.push_back("vsync");
}

static void standintitle(const char *name)
{
    displaylog.push_back(std::string("title ") + name);
}

extern "C" int __wrap_set_close_button_callback(void (*proc)())
{
    displaylog.push_back("close button");
    closebutton = proc;
    return 0;
}

static const int truecolour[] = {32};

class Display : public Rules {
protected:
    SYSTEM_DRIVER *library = nullptr;
    SYSTEM_DRIVER standin = {};
    void desktop(int w, int h)
    {
        desktopknown = true;
        desktopw = w;
        desktoph = h;
    }
    void SetUp() override
    {
        Rules::SetUp();
        displaylog.clear();
        desktopknown = false;
        accepts = [](int, int, int) { return true; };
        closebutton = nullptr;
        library = system_driver;
        standin = *system_driver;
        standin.get_desktop_resolution = standindesktop;
        standin.set_window_title = standintitle;
        system_driver = &standin;
    }
    void TearDown() override
    {
        system_driver = library;
        set_color_depth(32);
        Rules::TearDown();
    }
};

struct Modecase {
    const char *what;
    bool known;
    int dw, dh;
    std::vector<std::string> refused;
    std::vector<std::string> tried;      // in order; the last one is taken
    int scale, left, top;
};

// The modes a case tries, the one it takes and where the picture lands,
// the player having chosen a window or not.
static void trymodes(const Modecase &c, bool window)
{
    SCOPED_TRACE(c.what);
    displaylog.clear();
    desktopknown = c.known;
    desktopw = c.dw;
    desktoph = c.dh;
    accepts = [&](int card, int w, int h) {
        for (const std::string &r : c.refused)
            if (r == modename(card, w, h))
                return false;
        return true;
    };
    choosemode(truecolour, 1, window);
    std::vector<std::string> want = {"title Meravoss"};
    want.insert(want.end(), c.tried.begin(), c.tried.end());
    want.push_back("close button");
    EXPECT_EQ(displaylog, want);
    EXPECT_EQ(inwindow, c.tried.back().rfind("window", 0) == 0);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(screenleft, c.left);
    EXPECT_EQ(screentop, c.top);
    EXPECT_EQ(getpixel(screen, 0, 0), black) << "the new mode starts black";
}

TEST_F(Display, FirstModeThatWorksIsTaken)
{
    const std::vector<std::string> nofull4k = {"fullscreen 3840x2160", "fullscreen 640x480"};
    const Modecase cases[] = {
        {"1080p desktop, full screen at its size", true, 1920, 1080, {},
         {"fullscreen 1920x1080"}, 2, 320, 60},
        {"1080p, its size refused: today's mode", true, 1920, 1080, {"fullscreen 1920x1080"},
         {"fullscreen 1920x1080", "fullscreen 640x480"}, 1, 0, 0},
        {"1080p, no full screen: the largest window", true, 1920, 1080,
         {"fullscreen 1920x1080", "fullscreen 640x480"},
         {"fullscreen 1920x1080", "fullscreen 640x480", "window 1280x960"}, 2, 0, 0},
        {"1080p, only a small window", true, 1920, 1080,
         {"fullscreen 1920x1080", "fullscreen 640x480", "window 1280x960"},
         {"fullscreen 1920x1080", "fullscreen 640x480", "window 1280x960", "window 640x480"}, 1, 0, 0},
        {"1280x1024: bars of 32 rows", true, 1280, 1024, {}, {"fullscreen 1280x1024"}, 2, 0, 32},
        {"4K: four times", true, 3840, 2160, {}, {"fullscreen 3840x2160"}, 4, 640, 120},
        {"4K, no full screen: a window four times the size", true, 3840, 2160, nofull4k,
         {"fullscreen 3840x2160", "fullscreen 640x480", "window 2560x1920"}, 4, 0, 0},
        {"800x600: once, centred", true, 800, 600, {}, {"fullscreen 800x600"}, 1, 80, 60},
        {"640x480 desktop: each mode tried once", true, 640, 480, {"fullscreen 640x480"},
         {"fullscreen 640x480", "window 640x480"}, 1, 0, 0},
        {"desktop size unknown", false, 0, 0, {"fullscreen 640x480"},
         {"fullscreen 640x480", "window 640x480"}, 1, 0, 0},
        {"desktop smaller than the picture", true, 320, 200, {}, {"fullscreen 640x480"}, 1, 0, 0},
    };
    for (const Modecase &c : cases)
        trymodes(c, false);
}

// A player who chose a window gets the window first, and full screen only
// when no window can be had.
TEST_F(Display, WindowFirstWhenThePlayerChoseOne)
{
    const Modecase cases[] = {
        {"1080p: the largest window", true, 1920, 1080, {}, {"window 1280x960"}, 2, 0, 0},
        {"1080p, that refused: a 640x480 window", true, 1920, 1080, {"window 1280x960"},
         {"window 1280x960", "window 640x480"}, 1, 0, 0},
        {"1080p, no window: full screen at its size", true, 1920, 1080,
         {"window 1280x960", "window 640x480"},
         {"window 1280x960", "window 640x480", "fullscreen 1920x1080"}, 2, 320, 60},
        {"4K: four times", true, 3840, 2160, {}, {"window 2560x1920"}, 4, 0, 0},
        {"640x480 desktop: the one window size, tried once", true, 640, 480, {"window 640x480"},
         {"window 640x480", "fullscreen 640x480"}, 1, 0, 0},
        {"desktop size unknown", false, 0, 0, {}, {"window 640x480"}, 1, 0, 0},
    };
    for (const Modecase &c : cases)
        trymodes(c, true);
}

struct Roomcase {
    int dw, dh;
    bool areaknown;
    int aw, ah;
    int n;
};

// The window's enlargement: the largest whole number that leaves the work
// area room for the window's frame (a title bar and borders), or without
// a work area the desktop room for a panel too; never less than once.
TEST(Windowscale, LargestThatLeavesRoomForPanelsAndFrame)
{
    const Roomcase cases[] = {
        {1920, 1080, false, 0, 0, 2},
        {1920, 1080, true, 1920, 1040, 2},
        {1280, 1024, true, 1280, 1024, 1},    // 1280 wide leaves no room for the borders
        {1296, 1010, true, 1296, 1000, 2},    // exactly room for the frame
        {1296, 1010, true, 1295, 1000, 1},
        {1296, 1010, true, 1296, 999, 1},
        {1296, 1048, false, 0, 0, 2},         // the desktop less a panel, exactly
        {1296, 1047, false, 0, 0, 1},
        {3840, 2160, true, 3840, 2120, 4},
        {3840, 2160, true, 3840, 2000, 4},
        {3840, 2160, true, 3840, 1960, 4},    // exactly room for four
        {3840, 2160, true, 3840, 1959, 3},
        {640, 480, false, 0, 0, 1},
        {640, 480, true, 600, 400, 1},
    };
    for (const Roomcase &c : cases)
        EXPECT_EQ(windowscale(c.dw, c.dh, c.areaknown, c.aw, c.ah), c.n)
            << c.dw << "x" << c.dh << (c.areaknown ? " area " : " no area ") << c.aw << "x" << c.ah;
}

// Alt+Enter and F11 go from one kind to the other and back, each time
// with the other kind's order: a window that cannot be had gives full
// screen again.
TEST_F(Display, SwitchGoesToTheOtherKindAndBack)
{
    desktop(1920, 1080);
    choosemode(truecolour, 1);
    ASSERT_FALSE(inwindow);
    struct Step {
        bool windowsrefused;
        std::vector<std::string> tried;
        bool window;
        int scale, left, top;
    };
    const Step steps[] = {
        {false, {"window 1280x960"}, true, 2, 0, 0},
        {false, {"fullscreen 1920x1080"}, false, 2, 320, 60},
        {true, {"window 1280x960", "window 640x480", "fullscreen 1920x1080"}, false, 2, 320, 60},
    };
    for (const Step &st : steps) {
        displaylog.clear();
        accepts = [&](int card, int, int) { return !(st.windowsrefused && card == GFX_AUTODETECT_WINDOWED); };
        clear_to_color(screen, standincolour);
        switchmode();
        std::vector<std::string> want = {"title Meravoss"};
        want.insert(want.end(), st.tried.begin(), st.tried.end());
        want.push_back("close button");
        EXPECT_EQ(displaylog, want);
        EXPECT_EQ(inwindow, st.window);
        EXPECT_EQ(scale, st.scale);
        EXPECT_EQ(screenleft, st.left);
        EXPECT_EQ(screentop, st.top);
        EXPECT_EQ(getpixel(screen, 0, 0), black) << "the new mode starts black";
    }
}

// Every mode is tried at each colour depth before the next mode: here only
// a 16-bit window works.
TEST_F(Display, EachModeAtEveryDepthInTurn)
{
    desktop(1920, 1080);
    accepts = [](int card, int, int) { return card == GFX_AUTODETECT_WINDOWED && get_color_depth() == 16; };
    const int depths[] = {32, 24, 16};
    choosemode(depths, 3);
    std::vector<std::string> want = {"title Meravoss"};
    for (const char *mode : {"fullscreen 1920x1080", "fullscreen 640x480", "window 1280x960"})
        want.insert(want.end(), 3, mode);
    want.push_back("close button");
    EXPECT_EQ(displaylog, want);
    EXPECT_EQ(bitmap_color_depth(screen), 16);
    EXPECT_EQ(scale, 2);
}

// No mode at all: the library's reason, and the run ends with 255 before
// anything else is set up.
TEST_F(Display, NoModeEndsTheRunWithTheLibrarysMessage)
{
    desktop(1920, 1080);
    accepts = [](int, int, int) { return false; };
    EXPECT_EXIT(choosemode(truecolour, 1), testing::ExitedWithCode(255), "^The stand-in refuses this mode\n$");
}

TEST_F(Display, CloseRequests)
{
    auto quits = [] { return isdown(readinput(), inquit); };
    EXPECT_FALSE(quits());
    key[KEY_F4] = 1;
    EXPECT_FALSE(quits()) << "F4 alone";
    key[KEY_F4] = 0;
    key_shifts = KB_ALT_FLAG;
    EXPECT_FALSE(quits()) << "Alt alone";
    key[KEY_F4] = 1;
    EXPECT_TRUE(quits()) << "Alt+F4";
    key[KEY_F4] = 0;
    key_shifts = 0;

    desktop(1920, 1080);
    choosemode(truecolour, 1);
    ASSERT_NE(closebutton, nullptr) << "no close button callback";
    // The request stays once made, so it is made in a child of its own.
    EXPECT_EXIT((closebutton(), exit(quits() ? 7 : 0)), testing::ExitedWithCode(7), "");
}

// A small picture with a different value in every pixel, enlarged onto a
// larger target that keeps its own colour outside the enlarged picture.
TEST_F(Display, EnlargeMakesBlocksAtEveryDepth)
{
    const int w = 11, h = 5, left = 3, top = 2, outside = 0x5a;   // 8 pixels at a time, then 3
    for (int depth : {8, 15, 16, 24, 32})
        for (int n : {1, 2, 3, 5}) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " n " + std::to_string(n));
            int mask = depth == 32 ? 0xffffff : (1 << depth) - 1;
            BITMAP *from = create_bitmap_ex(depth, w, h);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    putpixel(from, x, y, ((x + 1) * 0x9e3779 + (y + 1) * 0x7f4a7c) & mask);
            BITMAP *to = create_bitmap_ex(depth, w * n + left + 4, h * n + top + 3);
            clear_to_color(to, outside);
            enlarge(from, to, n, left, top);
            int wrong = 0;
            for (int y = 0; y < to->h; y++)
                for (int x = 0; x < to->w; x++) {
                    bool inside = x >= left && x < left + w * n && y >= top && y < top + h * n;
                    int want = inside ? getpixel(from, (x - left) / n, (y - top) / n) : outside;
                    wrong += getpixel(to, x, y) != want;
                }
            EXPECT_EQ(wrong, 0);
            destroy_bitmap(from);
            destroy_bitmap(to);
        }
}

// The frame reaches the screen enlarged and centred, with the black left by
// the mode choice around it.
TEST_F(Display, PresentCentresTheEnlargedFrame)
{
    desktop(1280, 1024);
    choosemode(truecolour, 1);
    g.screen = storyscreen;
    g.currentcity = 0;
    frames(1);
    putpixel(buffer, 0, 0, 0x123456);
    putpixel(buffer, 639, 479, 0x654321);
    displaylog.clear();
    present();
    EXPECT_EQ(displaylog, std::vector<std::string>{"vsync"}) << "the frame is sent on its way";
    EXPECT_EQ(getpixel(screen, 0, 31), black);
    EXPECT_EQ(getpixel(screen, 0, 32), 0x123456);
    EXPECT_EQ(getpixel(screen, 1, 33), 0x123456);
    EXPECT_EQ(getpixel(screen, 2, 32), getpixel(buffer, 1, 0));
    EXPECT_EQ(getpixel(screen, 1279, 991), 0x654321);
    EXPECT_EQ(getpixel(screen, 1278, 990), 0x654321);
    EXPECT_EQ(getpixel(screen, 1279, 992), black);
    int wrong = 0;
    for (int y = 0; y < 1024; y++)
        for (int x = 0; x < 1280; x++) {
            bool inside = y >= 32 && y < 992;
            wrong += getpixel(screen, x, y) != (inside ? getpixel(buffer, x / 2, (y - 32) / 2) : black);
        }
    EXPECT_EQ(wrong, 0);
}
