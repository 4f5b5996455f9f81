// SPDX-License-Identifier: MIT
// The end-to-end harness: a real program under an Xvfb of its own, driven by
// real key presses (XTEST) and judged by reading the screen back and by
// listening to what it plays.
//
//   Xserver x;                      // Xvfb 640x480x24 on a free display
//   Soundhome home;                 // $HOME whose ALSA default writes to a file
//   Tempdir nopath;                 // an empty PATH: no xmessage
//   Program game(binary, datadir, gameenv(x.display, home.path, nopath.path));
//   ASSERT_TRUE(x.waitfor([](const Image &s) { return showstext(s, 100, 16, "...", black, white); }));
//   x.hold("Escape");
//   ASSERT_TRUE(game.waitexit(5000));
//
// Every object cleans up in its destructor, so an assertion that fails half
// way leaves no Xvfb, game or temporary file behind. Children also die with
// the test process if it crashes. A program's standard output is a file, so
// what it prints shows once it has ended (or flushed).
#ifndef MERAVOSS_E2E_HARNESS_H
#define MERAVOSS_E2E_HARNESS_H

#include <functional>
#include <string>
#include <vector>

// Time-outs, in milliseconds, sized for a loaded two-core machine.
const int screenwait = 20000;   // for something to appear on the screen
const int exitwait = 10000;     // for a program to end
const int killwait = 3000;      // for Xvfb to go when asked, before it is killed
const int pollstep = 20;        // between two looks at the screen
const int presstry = 2000;      // a held key the game has not answered is pressed anew
const int keyup = 100;          // a let-go key stays up three frames before a new press

// Colours as 0xrrggbb.
const int black = 0x000000;
const int white = 0xffffff;
int rgb(int r, int g, int b);

// A picture read back from the screen or drawn by the font oracle.
struct Image {
    int w = 0, h = 0;
    std::vector<int> px;        // 0xrrggbb, row by row
    int at(int x, int y) const { return px[y * w + x]; }
};

void sleepms(int ms);
// Tries cond every pollstep ms until it holds (true) or timeoutms have passed (false).
bool waituntil(const std::function<bool()> &cond, int timeoutms = screenwait);

void saveppm(const Image &img, const std::string &path);  // to look at a failure
Image loadbmp(const std::string &path);  // a data file's picture, by the library's loader
// A data file's sound, by the library's loader: signed 16-bit values, and its rate.
std::vector<int> loadsound(const std::string &path, int &freq);

// A directory of its own under $TMPDIR (or /tmp), removed with its contents.
struct Tempdir {
    std::string path;
    Tempdir();
    ~Tempdir();
    Tempdir(const Tempdir &) = delete;
    Tempdir &operator=(const Tempdir &) = delete;
};

// A $HOME whose .asoundrc sends ALSA's default device to the file sound.raw:
// whatever the game plays lands there as raw 16-bit samples.
struct Soundhome {
    Tempdir dir;
    std::string path;           // the home directory
    std::string raw;            // the capture file
    Soundhome();
    long bytes() const;         // size of the capture so far (0 if none yet)
    bool heard(long from = 0) const;  // a sample not at rest after byte 'from'
    // Waits for a stretch of captured silence (a tenth of a second or so)
    // that starts after this call: false if every stretch held a sound.
    bool fallssilent(int timeoutms = screenwait) const;
};

// Xvfb on a display number it picks itself, 640x480 at depth 24, 16 or 8
// (colours from a colour map), with an Xlib connection for keys and screen
// reads.
struct Xserver {
    std::string display;        // ":N"
    Image last;                 // the screen as waitfor last saw it

    explicit Xserver(int depth = 24, int width = 640, int height = 480);
    ~Xserver();
    Xserver(const Xserver &) = delete;
    Xserver &operator=(const Xserver &) = delete;

    // Keys by X keysym name: "space", "Escape", "Left", "Right", "Up", "Down".
    // The game looks at its keys once a frame, so a press is only seen if it
    // is held across a frame: hold until the screen answers.
    void hold(const char *keyname);
    void release(const char *keyname);
    // Holds the key until cond holds, then lets it go (or keeps it held).
    // Keys stay up keyup ms before a press, so that the game's latch sees
    // them up; a press the game still did not take is let go and made
    // again, every presstry ms, until timeoutms, each time after a longer
    // rise (twice the last, at most presstry / 2 ms).
    bool pressuntil(const char *keyname, const std::function<bool(const Image &)> &cond,
                    int timeoutms = screenwait, bool keepheld = false);

    // On a screen larger than the game's picture: where the picture is and
    // how many times it is enlarged. grab() then gives the picture back at
    // 640x480, one pixel for each zoom x zoom block, and -1 (no colour) for
    // a block that is not all one colour.
    int zoom = 1, zoomleft = 0, zoomtop = 0;
    Image grabroot();           // the whole root window, as it is
    Image grab();               // the whole root window, or the picture when zoomed
    // The class (WM_CLASS) of each top-level window, as a window manager reads
    // it (with no window manager running, which would put frames in between).
    std::vector<std::string> windowclasses();
    std::string windowclass(unsigned long window);  // the class of that window ("" if none)
    // Looks at the screen every pollstep ms until cond holds (true) or
    // timeoutms have passed (false). The last screen seen stays in last.
    bool waitfor(const std::function<bool(const Image &)> &cond, int timeoutms = screenwait);

    // The server goes away now, by this signal, as a killed or ended X
    // server does; the harness's own connection is closed first.
    void end(int sig);

    int pid = -1;
    void *dpy = nullptr;        // the Xlib Display
    long long lastrelease = 0;  // when a key was last let go, in steady-clock ms
};

// A program started with its own working directory, environment and
// arguments, its standard output and error captured. Killed and reaped on
// destruction.
struct Program {
    Program(const std::string &path, const std::string &cwd, const std::vector<std::string> &env,
            const std::vector<std::string> &args = {});
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    bool running();
    // Waits for the program to end; false if it is still running after timeoutms.
    bool waitexit(int timeoutms = exitwait);
    bool exited = false;        // it ended by itself; then code holds its exit status
    int code = -1;
    int signal = 0;             // the signal that ended it, 0 if none
    std::string out() const;    // what it has written to standard output so far
    std::string err() const;

    int pid = -1;
    Tempdir logs;
};

// The environment a test gives the game: this display (none if empty), this
// home, and a PATH that holds no xmessage, so that start-up messages go to
// standard output instead of waiting in a window; and MERAVOSS_PRESENT, the
// way the game presents its frames, where the test's own environment sets it.
std::vector<std::string> gameenv(const std::string &display, const std::string &home,
                                 const std::string &path);

// The font oracle: text drawn by the library itself, with textout_ex in its
// built-in 8x8 font, into a memory bitmap; 8 pixels wide a character, 8 high.
Image textimage(const std::string &text, int fg, int bg);
// Pixels of the screen at (x, y) that differ from that text (all of them if
// the text runs off the screen).
int textdiff(const Image &screen, int x, int y, const std::string &text, int fg, int bg);
bool showstext(const Image &screen, int x, int y, const std::string &text, int fg, int bg);

// Pixels of img, outside the given rectangles, that are not of colour c.
struct Rect { int x, y, w, h; };
int countnot(const Image &img, int c, const std::vector<Rect> &except = {});

#endif
