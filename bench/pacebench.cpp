// SPDX-License-Identifier: MIT
// How much of a processor the real game takes, and the X server beside it,
// and how evenly its frames reach the screen: meravoss on an Xvfb of the
// given size, ten seconds each on the first caption, the world map, New
// York with its people falling and New York's passage; twice in the same
// run, on today's path (MERAVOSS_PRESENT=old: every line of the whole frame
// sent by itself, vsync, the library's background thread never held) and on
// the game's own. The processor time of the game and of Xvfb is read from
// /proc/PID/stat; every presented frame is timed by the damage it does to
// the screen (the X DAMAGE extension); the sound blocks the mixer writes are
// counted in the captured file; the game's wake-ups are its threads' context
// switches, from /proc/PID/task/*/status. Beside them, in this process: the frame
// wait of old, which spun on rest(0), and the game's, each timed over five
// seconds of a 30 Hz ticker.
//
// Run: build/bench/pacebench [WIDTHxHEIGHT [SECONDS]]   (640x480 and 10 s if not given)
#include "session.h"
#include "sweep.h"

#include <allegro.h>
#include <atomic>

// The frame wait and the timer callback of the game (wait.cpp); machine.h
// itself shares names with the end-to-end session.
extern std::atomic<int> ticks;
void ticker();
void waitfortick();

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;

static double msbetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Pacing {
    double cpu = 0;           // per cent of one core
    double xcpu = -1;         // the X server's, where measured
    double blocks = -1;       // sound blocks the mixer wrote a second, where measured
    double wakes = -1;        // the game's threads' context switches a second, where measured
    int frames = 0;
    double median = 0, p99 = 0, worst = 0;   // ms between frames
};

static Pacing summary(double cpupercent, const std::vector<Clock::time_point> &frames)
{
    Pacing p;
    p.cpu = cpupercent;
    p.frames = int(frames.size());
    std::vector<double> gaps;
    for (size_t i = 1; i < frames.size(); i++)
        gaps.push_back(msbetween(frames[i - 1], frames[i]));
    if (gaps.empty())
        return p;
    std::sort(gaps.begin(), gaps.end());
    p.median = gaps[gaps.size() / 2];
    p.p99 = gaps[std::min(gaps.size() - 1, gaps.size() * 99 / 100)];
    p.worst = gaps.back();
    return p;
}

static void show(const std::string &what, const Pacing &p)
{
    printf("%-40s %6.1f %%", what.c_str(), p.cpu);
    if (p.xcpu >= 0)
        printf(" %7.1f %%", p.xcpu);
    else
        printf(" %9s", "");
    printf(" %7d %9.2f %9.2f %9.2f", p.frames, p.median, p.p99, p.worst);
    if (p.blocks >= 0)
        printf(" %9.1f %8.0f", p.blocks, p.wakes);
    printf("\n");
}

// ---- the baseline: the two waits in this process

static double processcpums()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The wait the game had: rest(0), which under X gives up the time slice
// with sched_yield, until the timer has ticked.
static void spinwait()
{
    while (ticks == 0)
        sched_yield();
    ticks = 0;
}

// The library's timer needs a system driver; a thread of this process ticks
// at the same 30 Hz instead.
static std::atomic<bool> timerstop{false};
static void timerthread()
{
    Clock::time_point next = Clock::now();
    while (!timerstop) {
        next += std::chrono::microseconds(33333);
        std::this_thread::sleep_until(next);
        ticker();
    }
}

static Pacing timewait(void (*wait)(), int count)
{
    wait();   // in step with the timer
    std::vector<Clock::time_point> returns;
    double cpu = processcpums();
    Clock::time_point start = Clock::now();
    for (int i = 0; i < count; i++) {
        wait();
        returns.push_back(Clock::now());
    }
    double wall = msbetween(start, Clock::now());
    return summary(100 * (processcpums() - cpu) / wall, returns);
}

// ---- the real game

static double cpuseconds(int pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; i++) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return double(utime + stime) / sysconf(_SC_CLK_TCK);
}

// How often the game's threads have slept and woken (or been put aside)
// so far: the sum of their context switches.
static long switches(int pid)
{
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long n = 0;
    DIR *d = opendir(tasks.c_str());
    if (!d)
        return 0;
    while (dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream f(tasks + "/" + e->d_name + "/status");
        std::string line;
        while (std::getline(f, line))
            if (line.find("voluntary_ctxt_switches:") != std::string::npos)   // and nonvoluntary_
                n += std::stol(line.substr(line.find(':') + 1));
    }
    closedir(d);
    return n;
}

// Watches the screen for a while: the times at which frames were presented.
// Damage comes in bursts of rectangles as a frame is copied out (one at
// 640x480, a line at a time when enlarged); a pause of more than 10 ms, a
// third of a frame, starts a new frame.
struct Damagewatch {
    Display *d;
    Damage damage;
    int event;
    explicit Damagewatch(const std::string &display)
    {
        d = XOpenDisplay(display.c_str());
        int error;
        if (!d || !XDamageQueryExtension(d, &event, &error)) {
            fprintf(stderr, "no X DAMAGE on %s\n", display.c_str());
            exit(1);
        }
        damage = XDamageCreate(d, DefaultRootWindow(d), XDamageReportRawRectangles);
        XSync(d, False);
    }
    ~Damagewatch() { XCloseDisplay(d); }

    std::vector<Clock::time_point> frames(int ms)
    {
        std::vector<Clock::time_point> seen;
        Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms), last;
        while (XPending(d))   // what came before the measuring
            discard();
        while (Clock::now() < end) {
            struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 5);
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type != event + XDamageNotify)
                    continue;
                Clock::time_point now = Clock::now();
                if (seen.empty() || msbetween(last, now) > 10)
                    seen.push_back(now);
                last = now;
            }
        }
        return seen;
    }
    void discard()
    {
        XEvent e;
        XNextEvent(d, &e);
    }
};

// The mixer writes stereo frames of 16 bits, 1024 frames a block.
const double blockbytes = 1024 * 4;

static Pacing measuregame(Game &g, Damagewatch &w, int ms)
{
    double cpu = cpuseconds(g.run.pid), xcpu = cpuseconds(g.x.pid);
    long sound = g.home.bytes(), wakes = switches(g.run.pid);
    Clock::time_point start = Clock::now();
    std::vector<Clock::time_point> frames = w.frames(ms);
    double wall = msbetween(start, Clock::now());
    Pacing p = summary(100 * 1000 * (cpuseconds(g.run.pid) - cpu) / wall, frames);
    p.xcpu = 100 * 1000 * (cpuseconds(g.x.pid) - xcpu) / wall;
    p.blocks = (g.home.bytes() - sound) / blockbytes / (wall / 1000);
    p.wakes = (switches(g.run.pid) - wakes) / (wall / 1000);
    return p;
}

struct Screens {
    Pacing intro, map, city, passage;
};

// One run of the game on a desktop of w x h, today's way or the game's own,
// measured on each screen in turn; false (and why) if a screen was not reached.
static bool measurepath(bool today, int w, int h, int ms, Screens &out)
{
    std::vector<std::string> env;
    if (today)
        env.push_back("MERAVOSS_PRESENT=old");
    Game g(24, "", w, h, wholegameseed, {}, env);
    // The picture as the game places it: the largest whole enlargement, centred.
    g.x.zoom = std::max(1, std::min(w / 640, h / 480));
    g.x.zoomleft = (w - 640 * g.x.zoom) / 2;
    g.x.zoomtop = (h - 480 * g.x.zoom) / 2;
    Damagewatch watch(g.x.display);
    if (!g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); })) {
        fprintf(stderr, "the first caption did not show\n%s", g.run.err().c_str());
        return false;
    }
    out.intro = measuregame(g, watch, ms);
    if (!walkintro(g)) {
        fprintf(stderr, "the intro did not lead to the map\n");
        return false;
    }
    out.map = measuregame(g, watch, ms);
    Mapview v(g.depth);
    int x, y;
    if (!entercity(g, v, 0, x, y)) {
        fprintf(stderr, "could not enter New York\n");
        return false;
    }
    out.city = measuregame(g, watch, ms);
    if (!sweeptopeace(g, v, 0, 150000, x, y) ||
        !g.x.waitfor([](const Image &s) { return passageshown(s, 0); })) {
        fprintf(stderr, "New York did not come to peace\n");
        return false;
    }
    out.passage = measuregame(g, watch, ms);
    g.x.hold("Escape");
    g.run.waitexit();
    return true;
}

// The machine's load average over the last minute: the figures are only
// as quiet as the machine.
static std::string loadaverage()
{
    std::ifstream f("/proc/loadavg");
    std::string one;
    f >> one;
    return one;
}

int main(int argc, char **argv)
{
    int seconds = 10;
    int w = 640, h = 480;
    if ((argc > 1 && sscanf(argv[1], "%dx%d", &w, &h) != 2) || (argc > 2 && sscanf(argv[2], "%d", &seconds) != 1) ||
        seconds < 1) {
        fprintf(stderr, "usage: pacebench [WIDTHxHEIGHT [SECONDS]]\n");
        return 2;
    }
    std::string loadbefore = loadaverage();
    std::thread timer(timerthread);
    Pacing spin = timewait(spinwait, 30 * seconds / 2);
    Pacing sleep = timewait(waitfortick, 30 * seconds / 2);
    timerstop = true;
    timer.join();

    Screens today, now;
    if (!measurepath(true, w, h, seconds * 1000, today) || !measurepath(false, w, h, seconds * 1000, now))
        return 1;

    printf("desktop %dx%d, picture enlarged %d times, %d s a screen; load average %s before, %s after\n", w, h,
           std::max(1, std::min(w / 640, h / 480)), seconds, loadbefore.c_str(), loadaverage().c_str());
    printf("%-40s %8s %9s %7s %9s %9s %9s %9s %8s\n", "", "CPU", "X server", "frames", "median ms", "p99 ms",
           "worst ms", "blocks/s", "wakes/s");
    show("old wait, spinning on rest(0)", spin);
    show("the game's wait, sleeping on the timer", sleep);
    const char *names[] = {"first caption", "world map", "New York", "its passage"};
    for (int way = 0; way < 2; way++) {
        const Screens &s = way == 0 ? today : now;
        const Pacing *p[] = {&s.intro, &s.map, &s.city, &s.passage};
        for (int i = 0; i < 4; i++)
            show(std::string(way == 0 ? "today's path, " : "the game's, ") + names[i], *p[i]);
    }
    return 0;
}
