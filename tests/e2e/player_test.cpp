// SPDX-License-Identifier: MIT
// What the player decides, tried as a player would under openbox: a window
// or full screen and the switch between them, the game's own icon, the
// sound keys heard through the capture, the remembered settings, and one
// message where a message box can show it.
#include "desktop.h"
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <linux/joystick.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <sstream>
#include <sys/stat.h>

// After gtest, whose names the Xlib macros (None, Bool) would break.
#include <X11/Xlib.h>

namespace fs = std::filesystem;

static Display *xdisplay(Xserver &x)
{
    return static_cast<Display *>(x.dpy);
}

static std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The grab looks at the picture where the window shows it, or where full
// screen does on this desktop.
static bool lookatwindow(Xserver &x, unsigned long &win, Rect &at)
{
    if (!findwindow(x, win, at) || at.w % 640 != 0 || at.w / 640 * 480 != at.h)
        return false;
    x.zoom = at.w / 640;
    x.zoomleft = at.x;
    x.zoomtop = at.y;
    return true;
}

static void lookatfullscreen(Xserver &x, int w, int h)
{
    x.zoom = std::min(w / 640, h / 480);
    x.zoomleft = (w - 640 * x.zoom) / 2;
    x.zoomtop = (h - 480 * x.zoom) / 2;
}

// Whether another client may take the keyboard now (and gives it back).
static bool keyboardfree(Xserver &x)
{
    Display *d = xdisplay(x);
    int r = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    return r == GrabSuccess;
}

static bool pointerfree(Xserver &x)
{
    Display *d = xdisplay(x);
    int r = XGrabPointer(d, DefaultRootWindow(d), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                         None, None, CurrentTime);
    XUngrabPointer(d, CurrentTime);
    XSync(d, False);
    return r == GrabSuccess;
}

// The game's screens as the tests know them, whatever the picture's place.
static bool firstcaption(const Image &s)
{
    return captionpage(s, "Tolvenor presents", nullptr);
}

// ---- the window

// --window: a window the manager manages, of the largest whole enlargement
// that leaves the work area room for the manager's frame, holding neither
// the keyboard nor the pointer. Full screen holds the keyboard (so the
// look at the keyboard can fail), and the window gives it back.
TEST(Window, IsManagedOfTheLargestSizeThatFitsAndHoldsNoKeyboard)
{
    Game g(24, "", 1920, 1080, 1, {"--window"}, {}, true);
    unsigned long win = 0;
    Rect at;
    ASSERT_TRUE(waituntil([&] { return lookatwindow(g.x, win, at); })) << g.run.err();
    ASSERT_TRUE(activate(g.x, win)) << "the window never had the focus";
    ASSERT_TRUE(g.x.waitfor(firstcaption)) << g.run.err();

    std::vector<long> clients = cardinals(g.x, 0, "_NET_CLIENT_LIST");
    EXPECT_NE(std::find(clients.begin(), clients.end(), long(win)), clients.end())
        << "the game's window is not among the manager's clients";
    std::vector<long> area = cardinals(g.x, 0, "_NET_WORKAREA");
    std::vector<long> frame;
    ASSERT_TRUE(waituntil([&] { return (frame = cardinals(g.x, win, "_NET_FRAME_EXTENTS")).size() == 4; }));
    ASSERT_GE(area.size(), 4u);
    int n = at.w / 640, fw = int(frame[0] + frame[1]), fh = int(frame[2] + frame[3]);
    EXPECT_LE(640 * n + fw, area[2]) << "the window and its frame do not fit the work area";
    EXPECT_LE(480 * n + fh, area[3]);
    EXPECT_TRUE(640 * (n + 1) + fw > area[2] || 480 * (n + 1) + fh > area[3])
        << "a window " << n + 1 << " times the picture would have fitted";

    EXPECT_TRUE(keyboardfree(g.x)) << "the window holds the keyboard";
    EXPECT_TRUE(pointerfree(g.x)) << "the window holds the pointer";

    g.x.hold("F11");
    lookatfullscreen(g.x, 1920, 1080);
    ASSERT_TRUE(g.x.waitfor(firstcaption)) << "no full screen after F11";
    g.x.release("F11");
    EXPECT_TRUE(waituntil([&] { return !keyboardfree(g.x); }, 5000)) << "full screen does not hold the keyboard";

    g.x.hold("F11");
    ASSERT_TRUE(waituntil([&] { return lookatwindow(g.x, win, at); })) << "no window after F11 again";
    g.x.release("F11");
    ASSERT_TRUE(g.x.waitfor(firstcaption));
    EXPECT_TRUE(waituntil([&] { return keyboardfree(g.x); }, 5000)) << "the window holds the keyboard again";

    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

// ---- the switch

// A game started in a window: the window found, given the focus, and the
// intro walked to the map.
static void towindowedmap(Game &g, unsigned long &win, Rect &at)
{
    ASSERT_TRUE(waituntil([&] { return lookatwindow(g.x, win, at); })) << g.run.err();
    ASSERT_TRUE(activate(g.x, win)) << "the window never had the focus";
    ASSERT_TRUE(walkintro(g));
}

struct Switchkeys {
    const char *name;
    std::vector<const char *> keys;      // held in order, let go in reverse
};

class Screenmodeswitch : public testing::TestWithParam<Switchkeys> {
protected:
    void press(Xserver &x)
    {
        for (const char *k : GetParam().keys)
            x.hold(k);
    }
    void letgo(Xserver &x)
    {
        const std::vector<const char *> &k = GetParam().keys;
        for (auto it = k.rbegin(); it != k.rend(); ++it)
            x.release(*it);
    }
    // The keys pressed, the picture looked for where the other kind of mode
    // (on a 1920x1080 desktop) shows it, until it shows what is asked.
    bool switchto(Game &g, bool fullscreen, unsigned long &win, Rect &at,
                  const std::function<bool(const Image &)> &shows)
    {
        press(g.x);
        bool moved = true;
        if (fullscreen)
            lookatfullscreen(g.x, 1920, 1080);
        else
            moved = waituntil([&] { return lookatwindow(g.x, win, at); });
        bool seen = moved && g.x.waitfor(shows);
        letgo(g.x);
        return seen;
    }
};

static bool same(const Image &a, const Image &b)
{
    return a.w == b.w && a.h == b.h && a.px == b.px;
}

// On the map, the hero placed and at rest: the frame is the same before and
// after each switch, in full screen and back in the window, and the hero
// flies on from where it was.
TEST_P(Screenmodeswitch, OnTheMapTheFrameStaysAndPlayGoesOn)
{
    Game g(24, "", 1920, 1080, 1, {"--window"}, {}, true);
    unsigned long win = 0;
    Rect at;
    ASSERT_NO_FATAL_FAILURE(towindowedmap(g, win, at));
    Mapview v(g.depth);
    int hx, hy;
    ASSERT_TRUE(flytoregion(g, v, 2, hx, hy));
    Image before = g.x.grab();

    auto unchanged = [&](const Image &s) { return same(s, before); };
    EXPECT_TRUE(switchto(g, true, win, at, unchanged)) << "full screen shows another frame";
    EXPECT_TRUE(switchto(g, false, win, at, unchanged)) << "the window shows another frame";

    // Play goes on from there: the hero flies right.
    g.x.hold("Right");
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) {
        int x, y;
        return findhero(v, s, x, y) && x > hx + 20 && y == hy;
    }));
    g.x.release("Right");
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

static bool pausedshown(const Image &s);

// In New York with people falling: playing, the switch goes to full screen
// and the city plays on there; paused, the frame after each switch is the
// paused frame itself, pixel for pixel, and P lets the city play on.
TEST_P(Screenmodeswitch, InACityTheGameGoesOnWhereItWas)
{
    Game g(24, "", 1920, 1080, 1, {"--window"}, {}, true);
    unsigned long win = 0;
    Rect at;
    ASSERT_NO_FATAL_FAILURE(towindowedmap(g, win, at));
    Mapview v(g.depth);
    int mx, my;
    ASSERT_TRUE(entercity(g, v, 0, mx, my));
    Image newyork = citypicture(0, g.depth);

    ASSERT_TRUE(switchto(g, true, win, at, [&](const Image &s) { return cityshown(s, newyork); }))
        << "no city full screen";
    Image playing = g.x.grab();
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) { return cityshown(s, newyork) && !same(s, playing); }))
        << "the city stands still after the switch";

    ASSERT_TRUE(g.x.pressuntil("p", pausedshown));
    Image still = g.x.grab();
    auto unchanged = [&](const Image &s) { return same(s, still); };
    EXPECT_TRUE(switchto(g, false, win, at, unchanged)) << "the window shows another frame";
    EXPECT_TRUE(switchto(g, true, win, at, unchanged)) << "full screen shows another frame";

    ASSERT_TRUE(g.x.pressuntil("p", [](const Image &s) { return !pausedshown(s); }));
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) { return cityshown(s, newyork) && !same(s, still); }));
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

// The frame the game would have drawn without the switch: a game in New
// York switched to full screen while its people fall, played on there and
// paused, is recorded; its replay, which switches nothing (the window keys
// stay with the keyboard), comes to the same pause with the very same
// frame.
TEST_P(Screenmodeswitch, TheFrameAfterASwitchIsTheFrameWithoutIt)
{
    Tempdir dir;
    std::string recording = dir.path + "/switched.replay";
    Image paused;
    // The replay runs the recorded frames at the game's pace, so on a
    // loaded machine it comes to the pause as late as the game did.
    auto begun = std::chrono::steady_clock::now();
    long long played = 0;
    {
        Game g(24, "", 1920, 1080, 1, {"--window", "--record", recording}, {}, true);
        unsigned long win = 0;
        Rect at;
        ASSERT_NO_FATAL_FAILURE(towindowedmap(g, win, at));
        Mapview v(g.depth);
        int mx, my;
        ASSERT_TRUE(entercity(g, v, 0, mx, my));
        Image newyork = citypicture(0, g.depth);
        ASSERT_TRUE(switchto(g, true, win, at, [&](const Image &s) { return cityshown(s, newyork); }));
        sleepms(700);
        ASSERT_TRUE(g.x.pressuntil("p", pausedshown));
        paused = g.x.grab();
        played = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun)
                     .count();
        // Long enough paused for the replay's pause to be seen.
        sleepms(2000);
        g.x.hold("Escape");
        ASSERT_TRUE(g.run.waitexit());
        ASSERT_EQ(g.run.code, 0) << g.run.err();
    }
    Game g(24, "", 1920, 1080, -1, {"--window", "--replay", recording}, {}, true);
    unsigned long win = 0;
    Rect at;
    ASSERT_TRUE(waituntil([&] { return lookatwindow(g.x, win, at); })) << g.run.err();
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) { return same(s, paused); }, int(played) + screenwait))
        << "the replay's pause shows another frame";
    // The recording's Escape ends the replay too.
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, Screenmodeswitch,
                         testing::Values(Switchkeys{"AltEnter", {"Alt_L", "Return"}},
                                         Switchkeys{"F11", {"F11"}}),
                         [](const testing::TestParamInfo<Switchkeys> &info) { return info.param.name; });

// ---- the icon

// A committed icon picture, as 0xAARRGGBB words row by row.
static std::vector<unsigned long> iconpicture(int size)
{
    std::string n = std::to_string(size);
    std::string path = std::string(MERAVOSS_SOURCE "/packaging/icons/") + n + "x" + n + ".png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned long> words;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return words;
    image.format = PNG_FORMAT_BGRA;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, px.data(), 0, nullptr) && int(image.width) == size)
        for (size_t i = 0; i + 4 <= px.size(); i += 4)
            words.push_back(px[i] | px[i + 1] << 8 | px[i + 2] << 16 | (unsigned long)px[i + 3] << 24);
    png_image_free(&image);
    return words;
}

class Icon : public testing::TestWithParam<const char *> {};

// The running window's _NET_WM_ICON holds the generator's icon at every
// size from 16 to 128 pixels, pixel for pixel, and its WM hints the 64 one
// (solid where the icon is at least half covered): in a window and full
// screen.
TEST_P(Icon, IsTheGeneratorsPixelForPixel)
{
    Game g(24, "", 1920, 1080, 1, {GetParam()}, {}, true);
    unsigned long win = 0;
    Rect at;
    ASSERT_TRUE(waituntil([&] { return findwindow(g.x, win, at); })) << g.run.err();

    // The game names its windows and gives them the icon once the mode is set.
    std::vector<long> icon;
    ASSERT_TRUE(waituntil([&] { return !(icon = cardinals(g.x, win, "_NET_WM_ICON")).empty(); }))
        << "no _NET_WM_ICON";
    std::vector<int> sizes;
    for (size_t at = 0; at + 2 <= icon.size();) {
        int w = int(icon[at]), h = int(icon[at + 1]);
        ASSERT_EQ(w, h);
        ASSERT_LE(at + 2 + size_t(w) * h, icon.size());
        std::vector<unsigned long> shown(icon.begin() + at + 2, icon.begin() + at + 2 + w * h);
        std::vector<unsigned long> want = iconpicture(w);
        ASSERT_EQ(want.size(), size_t(w) * h) << "no icon picture of " << w << " pixels";
        int differ = 0;
        for (size_t i = 0; i < want.size(); i++)
            differ += (shown[i] & 0xffffffff) != want[i];
        EXPECT_EQ(differ, 0) << "pixels of the " << w << "-pixel icon";
        sizes.push_back(w);
        at += 2 + w * h;
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128}));

    std::vector<unsigned long> hinted;
    std::vector<bool> hintmask;
    ASSERT_TRUE(waituntil([&] { return hintsicon(g.x, win, 64, hinted, hintmask); }))
        << "no icon in the window's hints";
    std::vector<unsigned long> want = iconpicture(64);
    int differ = 0;
    for (int i = 0; i < 64 * 64; i++) {
        bool solid = (want[i] >> 24) >= 128;
        differ += hintmask[i] != solid;
        differ += solid && (hinted[i] & 0xffffff) != (want[i] & 0xffffff);
    }
    EXPECT_EQ(differ, 0) << "pixels of the hints' icon";
}

INSTANTIATE_TEST_SUITE_P(In, Icon, testing::Values("--window", "--fullscreen"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param) == "--window" ? "Window" : "Fullscreen";
                         });

// ---- the sound keys

// The capture from byte from on: its largest distance from rest, and how
// many samples sit at either end of the range.
struct Heard {
    int peak = 0;
    int clipped = 0;
};

static Heard listen(const Soundhome &home, long from)
{
    Heard h;
    std::string raw = slurp(home.raw);
    for (size_t i = from & ~1L; i + 2 <= raw.size(); i += 2) {
        int s = (unsigned char)raw[i] | (unsigned char)raw[i + 1] << 8;
        h.clipped += s == 0 || s == 65535;
        h.peak = std::max(h.peak, std::abs(s - 32768));
    }
    return h;
}

// Where the level caption shows: the lower left corner, white on black.
static bool captionshown(const Image &s, const std::string &text)
{
    return showstext(s, 8, 464, text, white, black);
}

// Presses each key in turn, each until the screen answers (or a moment).
static void pressone(Xserver &x, const char *k)
{
    Image was = x.grab();
    x.hold(k);
    x.waitfor([&](const Image &s) { return !same(s, was); }, 2000);
    x.release(k);
    sleepms(keyup);
}

struct Levelcase {
    std::vector<const char *> keys;   // pressed on the first page, in turn
    const char *caption;              // what the corner shows then
    int level;                        // what the select sound is heard at; 0 silent
};

// The select sound that greets the map is heard at the level the keys on
// the intro chose, each run from the defaults: at full volume, at 7 after
// three steps down (the keypad's and the main keys), not at all muted, at
// 4 after a mute and six steps down (a step unmutes), and at full volume
// again after two steps down and two up (the main and the keypad keys).
// Each level is the
// full one's share, within rounding, and nothing ever clips.
TEST(Soundkeys, MuteAndStepsAreHeardInOrderAndNeverClip)
{
    const Levelcase cases[] = {
        {{}, nullptr, 10},
        {{"minus", "KP_Subtract", "minus"}, "Volume 7", 7},
        {{"m"}, "Sound off", 0},
        {{"m", "minus", "minus", "KP_Subtract", "minus", "minus", "minus"}, "Volume 4", 4},
        {{"minus", "minus", "equal", "KP_Add"}, "Volume 10", 10},
    };
    int loudest = 0;
    for (const Levelcase &c : cases) {
        SCOPED_TRACE(c.caption ? c.caption : "the defaults");
        Tempdir config;
        Game g(24, "", 640, 480, 1, {}, {"XDG_CONFIG_HOME=" + config.path});
        ASSERT_TRUE(g.x.waitfor(firstcaption)) << g.run.err();
        for (const char *k : c.keys)
            pressone(g.x, k);
        if (c.caption) {
            ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return captionshown(s, c.caption); }))
                << "no caption " << c.caption;
        }
        long from = g.home.bytes();
        ASSERT_TRUE(walkintro(g));
        // The select sound lasts under half a second: wait for it to end.
        ASSERT_TRUE(g.x.waitfor([&](const Image &) { return g.home.heard(from) || c.level == 0; }, 5000));
        ASSERT_TRUE(g.home.fallssilent());
        Heard h = listen(g.home, from);
        EXPECT_EQ(h.clipped, 0);
        if (c.level == 0) {
            EXPECT_EQ(h.peak, 0) << "heard while muted";
        } else if (loudest == 0) {
            loudest = h.peak;
            EXPECT_GT(loudest, 0) << "nothing heard";
        } else {
            // The mixer scales by the level's share of 255.
            EXPECT_NEAR(double(h.peak) / loudest, c.level / 10.0, 0.05) << h.peak << " of " << loudest;
        }
        g.x.hold("Escape");
        ASSERT_TRUE(g.run.waitexit());
        EXPECT_EQ(g.run.code, 0);
    }
}

// ---- the settings file

// One run's settings are the next run's: muted and at 3, the next run's
// first step up shows "Volume 4" and is heard (it unmutes), and its file
// then says so; full screen chosen with F11 starts the next run full screen.
TEST(Settings, WhatOneRunSetsTheNextRunReads)
{
    Tempdir config;
    std::string file = config.path + "/meravoss/settings";
    {
        Game g(24, "", 1920, 1080, 1, {"--window"}, {"XDG_CONFIG_HOME=" + config.path}, true);
        unsigned long win;
        Rect at;
        ASSERT_TRUE(waituntil([&] { return lookatwindow(g.x, win, at); })) << g.run.err();
        ASSERT_TRUE(activate(g.x, win)) << "the window never had the focus";
        ASSERT_TRUE(g.x.waitfor(firstcaption));
        EXPECT_FALSE(fs::exists(file)) << "written with nothing changed";
        for (const char *k : {"minus", "minus", "minus", "minus", "minus", "minus", "minus", "m"}) {
            g.x.hold(k);
            sleepms(4 * keyup);
            g.x.release(k);
            sleepms(keyup);
        }
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionshown(s, "Sound off"); }));
        g.x.hold("F11");
        lookatfullscreen(g.x, 1920, 1080);
        ASSERT_TRUE(g.x.waitfor(firstcaption));
        g.x.release("F11");
        g.x.hold("Escape");
        ASSERT_TRUE(g.run.waitexit());
        EXPECT_EQ(g.run.err(), "");
    }
    std::string saved = slurp(file);
    EXPECT_NE(saved.find("screen = fullscreen\nvolume = 3\nmute = on\n"), std::string::npos) << saved;

    Game g(24, "", 1920, 1080, 1, {}, {"XDG_CONFIG_HOME=" + config.path}, true);
    lookatfullscreen(g.x, 1920, 1080);
    ASSERT_TRUE(g.x.waitfor(firstcaption)) << "not full screen" << g.run.err();
    g.x.hold("equal");
    EXPECT_TRUE(g.x.waitfor([](const Image &s) { return captionshown(s, "Volume 4"); }));
    g.x.release("equal");
    EXPECT_TRUE(waituntil([&] { return slurp(file).find("volume = 4\nmute = off\n") != std::string::npos; }, 5000))
        << slurp(file);
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

struct Badsettings {
    const char *name;
    std::string text;
    const char *said;               // after the file's name
};

class Damagedsettings : public testing::TestWithParam<Badsettings> {};

// A damaged file: the game starts with the defaults (full screen, here at
// the desktop's 640x480, and the loudest sound), one line on standard
// error names the file and its fault, and the file is left as it was.
TEST_P(Damagedsettings, GiveTheDefaultsOneLineAndAreLeftAlone)
{
    Tempdir config;
    fs::create_directories(config.path + "/meravoss");
    std::string file = config.path + "/meravoss/settings";
    std::ofstream(file, std::ios::binary) << GetParam().text;
    Game g(24, "", 640, 480, 1, {}, {"XDG_CONFIG_HOME=" + config.path});
    ASSERT_TRUE(g.x.waitfor(firstcaption)) << g.run.err();
    // The defaults: the loudest level, so a step down shows 9.
    g.x.hold("minus");
    EXPECT_TRUE(g.x.waitfor([](const Image &s) { return captionshown(s, "Volume 9"); }));
    g.x.release("minus");
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.err(), "meravoss: the settings file " + file + " " + GetParam().said + "; using the defaults\n");
    EXPECT_EQ(g.run.out(), "");
    // Until the player changed a setting the file was as it was; then it
    // was written whole, with the player's change.
    EXPECT_NE(slurp(file).find("volume = 9\n"), std::string::npos) << slurp(file);
}

INSTANTIATE_TEST_SUITE_P(
    Each, Damagedsettings,
    testing::Values(Badsettings{"Garbled", "volume = 3\nloud\n", "is garbled (line 2 is not key = value)"},
                    Badsettings{"OutOfRange", "volume = 11\n", "is garbled (line 1: volume cannot be 11)"},
                    Badsettings{"Oversized", "volume = 3\n" + std::string(5000, '#'), "is larger than 4096 bytes"}),
    [](const testing::TestParamInfo<Badsettings> &info) { return info.param.name; });

// Left untouched while nothing changes: a damaged file stays byte for byte.
TEST(Settings, ADamagedFileIsLeftAsItIsWhileNothingChanges)
{
    Tempdir config;
    fs::create_directories(config.path + "/meravoss");
    std::string file = config.path + "/meravoss/settings", text = "volume = 3\nloud\n";
    std::ofstream(file, std::ios::binary) << text;
    Game g(24, "", 640, 480, 1, {}, {"XDG_CONFIG_HOME=" + config.path});
    ASSERT_TRUE(walkintro(g)) << g.run.err();
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(slurp(file), text);
    EXPECT_EQ(std::distance(fs::directory_iterator(config.path + "/meravoss"), fs::directory_iterator()), 1);
}

// With neither XDG_CONFIG_HOME nor HOME there is nowhere to keep them: one
// line says so, and the game plays.
TEST(Settings, NowhereToKeepThemIsSaidOnce)
{
    Xserver x;
    Tempdir nopath, cwd;
    std::vector<std::string> env;
    for (const std::string &e : gameenv(x.display, cwd.path, nopath.path))
        if (e.rfind("HOME=", 0) != 0)
            env.push_back(e);
    Program run(gamebinary(), gamedata(), env);
    ASSERT_TRUE(x.waitfor(firstcaption)) << run.err();
    x.hold("m");
    EXPECT_TRUE(x.waitfor([](const Image &s) { return captionshown(s, "Sound off"); }));
    x.release("m");
    x.hold("Escape");
    ASSERT_TRUE(run.waitexit());
    EXPECT_EQ(run.code, 0);
    std::string err = run.err();
    // ALSA, with no home for its configuration, may not be heard from.
    EXPECT_EQ(err, "meravoss: neither XDG_CONFIG_HOME nor HOME is set: settings will not be saved\n");
}

// ---- one clean message

// With a message box to show it (an xmessage on PATH, here one that writes
// down what it was asked to show and is answered with its OK button, 101),
// a start-up failure is shown there and written once on standard error;
// nothing on standard output.
TEST(Message, GoesToTheBoxAndOnceToStandardError)
{
    Xserver x;
    Soundhome home;
    Tempdir bin, data;
    for (const fs::directory_entry &e : fs::directory_iterator(gamedata()))
        if (e.path().filename() != "hit.wav")
            fs::copy_file(e.path(), data.path + "/" + e.path().filename().string());
    std::string shown = bin.path + "/shown";
    std::string xmessage = bin.path + "/xmessage";
    std::ofstream(xmessage) << "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done >> '" << shown << "'\nexit 101\n";
    fs::permissions(xmessage, fs::perms::owner_all);
    Program run(gamebinary(), data.path, gameenv(x.display, home.path, bin.path + ":/usr/bin:/bin"));
    ASSERT_TRUE(run.waitexit());
    EXPECT_EQ(run.code, 1);
    std::string message = "Error loading data file hit.wav\nthere is no such file\n";
    EXPECT_EQ(run.err(), message);
    EXPECT_EQ(run.out(), "");
    EXPECT_NE(slurp(shown).find(message), std::string::npos) << "the box showed:\n" << slurp(shown);
}

// ---- pause

static bool pausedshown(const Image &s)
{
    return showstext(s, (640 - 6 * 8) / 2, (480 - 8) / 2, "Paused", white, black);
}

// Every grab for ms milliseconds is the picture given.
static bool holdsstill(Xserver &x, const Image &picture, int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (!same(x.grab(), picture))
            return false;
        sleepms(pollstep);
    }
    return true;
}

// In New York with people falling, P holds the frame still with "Paused"
// in the middle, every voice silent, for two seconds, whatever Space does;
// P again and the city plays on (people fall, the Space of the pause has
// not taken the hero back to the map).
TEST(Pause, HoldsTheCityStillAndSilentUntilPAgain)
{
    Game g(24, "", 640, 480, 1);
    ASSERT_TRUE(walkintro(g)) << g.run.err();
    Mapview v(g.depth);
    int mx, my;
    ASSERT_TRUE(entercity(g, v, 0, mx, my));
    Image newyork = citypicture(0, g.depth);
    sleepms(1000);
    ASSERT_TRUE(g.x.pressuntil("p", pausedshown)) << "no Paused";
    Image still = g.x.grab();
    // What the mixer had made before the pause may still reach the capture.
    sleepms(300);
    long from = g.home.bytes();
    EXPECT_TRUE(holdsstill(g.x, still, 2000)) << "the paused frame changed";
    g.x.hold("space");
    EXPECT_TRUE(holdsstill(g.x, still, 500)) << "Space acted in the pause";
    g.x.release("space");
    EXPECT_TRUE(holdsstill(g.x, still, 300));
    EXPECT_GT(g.home.bytes(), from + 44100) << "the capture stopped: silence not heard";
    EXPECT_FALSE(g.home.heard(from)) << "sound in the pause";

    ASSERT_TRUE(g.x.pressuntil("p", [&](const Image &s) { return !pausedshown(s); }));
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) { return cityshown(s, newyork) && !same(s, still); }));
    sleepms(1000);
    EXPECT_TRUE(cityshown(g.x.grab(), newyork)) << "left the city after the pause";
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

// In a window, the focus given to another client pauses the game.
TEST(Pause, AWindowThatLosesTheFocusPauses)
{
    Game g(24, "", 1920, 1080, 1, {"--window"}, {}, true);
    unsigned long win = 0;
    Rect at;
    ASSERT_TRUE(waituntil([&] { return lookatwindow(g.x, win, at); })) << g.run.err();
    ASSERT_TRUE(activate(g.x, win));
    ASSERT_TRUE(walkintro(g));
    EXPECT_FALSE(pausedshown(g.x.grab()));
    Display *d = xdisplay(g.x);
    Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(d, other, "another client");
    XMapWindow(d, other);
    XSync(d, False);
    EXPECT_TRUE(activate(g.x, other)) << "the other client never had the focus";
    EXPECT_TRUE(g.x.waitfor(pausedshown)) << "the game did not pause";
    XDestroyWindow(d, other);
    XSync(d, False);
    ASSERT_TRUE(activate(g.x, win));
    ASSERT_TRUE(g.x.pressuntil("p", [](const Image &s) { return !pausedshown(s); }));
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

// ---- the gamepad

// The stand-in pad (padstandin.cpp): a FIFO the game reads as
// /dev/input/js0, into which the test writes the kernel's events.
struct Pad {
    Tempdir dir;
    std::string fifo = dir.path + "/js0";
    int fd = -1;
    Pad()
    {
        mkfifo(fifo.c_str(), 0600);
        fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    }
    ~Pad()
    {
        if (fd >= 0)
            close(fd);
    }
    void event(int type, int number, int value)
    {
        struct js_event e = {};
        e.type = type;
        e.number = number;
        e.value = value;
        EXPECT_EQ(write(fd, &e, sizeof e), ssize_t(sizeof e));
    }
    void button(int n, bool down) { event(JS_EVENT_BUTTON, n, down); }
    void axis(int n, int value) { event(JS_EVENT_AXIS, n, value); }
    std::vector<std::string> env() const
    {
        return {std::string("LD_PRELOAD=") + PADSTANDIN_LIBRARY, "PADSTANDIN=" + fifo};
    }
    // Holds button n until cond holds, then lets it go.
    bool pressuntil(Xserver &x, int n, const std::function<bool(const Image &)> &cond)
    {
        button(n, true);
        bool seen = x.waitfor(cond);
        button(n, false);
        sleepms(keyup);
        return seen;
    }
};

// With no key pressed: the pad's A through the intro, its d-pad and left
// stick over the map onto New York, A into the city, Start to pause, and
// Back (which quits only while paused) out of the game.
TEST(Gamepad, FliesOntoNewYorkIntoItPausesAndQuits)
{
    Pad pad;
    ASSERT_GE(pad.fd, 0);
    Game g(24, "", 640, 480, 1, {}, pad.env());
    ASSERT_TRUE(g.x.waitfor(firstcaption)) << g.run.err();
    const char *pages[][2] = {{"Meravoss", nullptr}, {nullptr, nullptr}, {"I hear", "so many people."},
                              {"They cry out", "to be saved."}};
    for (auto &p : pages)
        ASSERT_TRUE(pad.pressuntil(g.x, 0, [&](const Image &s) { return captionpage(s, p[0], p[1]); }));
    Mapview v(g.depth);
    ASSERT_TRUE(pad.pressuntil(g.x, 0, [&](const Image &s) { return mapshown(v, s); }));

    // New York's landmark: the d-pad across (axis 6), the left stick down
    // and up (axis 1), a short push at a time; the map hero stops when let go.
    const int tx = regions[0].landx, ty = regions[0].landy + maptop;
    int x = 0, y = 0;
    auto start = std::chrono::steady_clock::now();
    bool there = false;
    while (!there && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3 * screenwait)) {
        ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return findhero(v, s, x, y); }));
        if (v.regionat(x, y) == 0) {
            there = true;
            break;
        }
        bool across = std::abs(tx - x) > 4;
        int axis = across ? 6 : 1, towards = (across ? tx - x : ty - y) > 0 ? 32767 : -32767;
        pad.axis(axis, towards);
        g.x.waitfor([&](const Image &s) {
            int nx, ny;
            return findhero(v, s, nx, ny) && (nx != x || ny != y);
        }, 2000);
        pad.axis(axis, 0);
        sleepms(keyup);
    }
    ASSERT_TRUE(there) << "the hero never reached New York; last at " << x << ", " << y;
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return regionshown(s, 0); }));
    Image newyork = citypicture(0, g.depth);
    ASSERT_TRUE(pad.pressuntil(g.x, 0, [&](const Image &s) { return cityshown(s, newyork); }));

    ASSERT_TRUE(pad.pressuntil(g.x, 7, pausedshown)) << "Start did not pause";
    pad.button(6, true);
    EXPECT_TRUE(g.run.waitexit()) << "Back did not quit the paused game";
    EXPECT_EQ(g.run.code, 0);
}
