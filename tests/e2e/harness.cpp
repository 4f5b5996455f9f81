// SPDX-License-Identifier: MIT
// Xvfb, processes, keys and screen reads for the end-to-end tests.
#include "harness.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

int rgb(int r, int g, int b)
{
    return (r << 16) | (g << 8) | b;
}

static long long nowms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleepms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool waituntil(const std::function<bool()> &cond, int timeoutms)
{
    long long end = nowms() + timeoutms;
    for (;;) {
        if (cond())
            return true;
        if (nowms() >= end)
            return false;
        sleepms(pollstep);
    }
}

void saveppm(const Image &img, const std::string &path)
{
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << img.w << " " << img.h << "\n255\n";
    for (int p : img.px) {
        char c[3] = {char(p >> 16), char(p >> 8), char(p)};
        f.write(c, 3);
    }
}

int countnot(const Image &img, int c, const std::vector<Rect> &except)
{
    int n = 0;
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            bool skip = false;
            for (const Rect &r : except)
                if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)
                    skip = true;
            if (!skip && img.at(x, y) != c)
                n++;
        }
    return n;
}

// ---- temporary directories and the sound capture

Tempdir::Tempdir()
{
    const char *base = getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/meravoss-e2e-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp " + templ + ": " + strerror(errno));
    path = buf.data();
}

Tempdir::~Tempdir()
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

Soundhome::Soundhome() : path(dir.path), raw(dir.path + "/sound.raw")
{
    std::ofstream f(path + "/.asoundrc");
    f << "pcm.!default {\n"
         "    type file\n"
         "    slave.pcm \"null\"\n"
         "    file \"" << raw << "\"\n"
         "    format \"raw\"\n"
         "}\n";
}

long Soundhome::bytes() const
{
    struct stat st;
    return stat(raw.c_str(), &st) == 0 ? long(st.st_size) : 0;
}

// The game's mixer writes unsigned 16-bit samples, so rest is 0x8000; a
// signed stream rests at 0. Either way a sound is a sample off both.
bool Soundhome::heard(long from) const
{
    std::ifstream f(raw, std::ios::binary);
    if (!f)
        return false;
    f.seekg(from & ~1L);
    unsigned char s[2];
    while (f.read(reinterpret_cast<char *>(s), 2)) {
        int v = s[0] | (s[1] << 8);
        if (v != 0x8000 && v != 0)
            return true;
    }
    return false;
}

bool Soundhome::fallssilent(int timeoutms) const
{
    const long stretch = 16384;
    long from = bytes();
    return waituntil([&] {
        long now = bytes();
        if (now < from + stretch)
            return false;
        if (!heard(from))
            return true;
        from = now;
        return false;
    }, timeoutms);
}

// ---- processes

static std::vector<char *> cstrings(const std::vector<std::string> &v)
{
    std::vector<char *> c;
    for (const std::string &s : v)
        c.push_back(const_cast<char *>(s.c_str()));
    c.push_back(nullptr);
    return c;
}

// fork and exec with its own process group, so that whatever it starts dies
// with it, and with the parent's death signal set, so that a crashed test
// leaves nothing behind. keepfd stays open in the child (-1: none).
static int spawn(const std::vector<std::string> &argv, const std::string &cwd,
                 const std::vector<std::string> &env, const std::string &outpath,
                 const std::string &errpath, int keepfd)
{
    std::vector<char *> cargv = cstrings(argv);
    std::vector<char *> cenv = cstrings(env);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(std::string("fork: ") + strerror(errno));
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        int in = open("/dev/null", O_RDONLY);
        int out = open(outpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (int fd = 3; fd < 1024; fd++)
            if (fd != keepfd)
                close(fd);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    setpgid(pid, pid);
    return pid;
}

// Ends a process group and reaps its leader. The leader is asked first
// (SIGTERM: an Xvfb then removes its socket and lock file) when gentle, and
// killed after killwait ms if it has not gone by then.
static void killgroup(int pid, bool gentle)
{
    if (pid <= 0)
        return;
    if (gentle) {
        kill(pid, SIGTERM);
        long long end = nowms() + killwait;
        siginfo_t info;
        for (;;) {
            info.si_pid = 0;
            if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
                break;
            if (nowms() >= end)
                break;
            sleepms(5);
        }
    }
    // The leader, even as a zombie, keeps the group's number from being reused.
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

Program::Program(const std::string &path, const std::string &cwd, const std::vector<std::string> &env,
                 const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {path};
    argv.insert(argv.end(), args.begin(), args.end());
    pid = spawn(argv, cwd, env, logs.path + "/stdout", logs.path + "/stderr", -1);
}

Program::~Program()
{
    if (pid > 0 && !exited && signal == 0)
        killgroup(pid, false);
}

// A program that has ended is reaped here, after whatever it started in its
// group has been killed (while its zombie still holds the group's number).
bool Program::running()
{
    if (exited || signal)
        return false;
    siginfo_t info;
    info.si_pid = 0;
    if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid)
        return true;
    kill(-pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        exited = true;
        code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        signal = WTERMSIG(status);
    }
    return false;
}

bool Program::waitexit(int timeoutms)
{
    return waituntil([&] { return !running(); }, timeoutms);
}

static std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Program::out() const
{
    return slurp(logs.path + "/stdout");
}

std::string Program::err() const
{
    return slurp(logs.path + "/stderr");
}

std::vector<std::string> gameenv(const std::string &display, const std::string &home,
                                 const std::string &path)
{
    std::vector<std::string> env = {"HOME=" + home, "PATH=" + path};
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    // The way the game presents its frames, as the test's own environment
    // chooses it (MERAVOSS_PRESENT=old: today's whole frames).
    if (const char *present = getenv("MERAVOSS_PRESENT"))
        env.push_back(std::string("MERAVOSS_PRESENT=") + present);
    return env;
}

// ---- the X server

static Display *xdpy(void *p)
{
    return static_cast<Display *>(p);
}

// Xvfb writes its display number to -displayfd once it accepts connections:
// no guessing of free numbers, no race between tests started together.
Xserver::Xserver(int depth, int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe");
    std::ostringstream screen;
    screen << width << "x" << height << "x" << depth;
    Tempdir logs;
    pid = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                 screen.str(), "-nolisten", "tcp", "-noreset"},
                "/", {"PATH=/usr/bin:/bin"}, "/dev/null", logs.path + "/xvfb.log", fds[1]);
    close(fds[1]);

    std::string number;
    long long end = nowms() + screenwait;
    while (number.empty() || number.back() != '\n') {
        int left = int(end - nowms());
        struct pollfd p = {fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            break;
        char c;
        if (read(fds[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty() || number.back() != '\n') {
        std::string log = slurp(logs.path + "/xvfb.log");
        killgroup(pid, false);
        throw std::runtime_error("Xvfb did not start: " + log);
    }
    number.pop_back();
    display = ":" + number;

    while (!(dpy = XOpenDisplay(display.c_str()))) {
        if (nowms() >= end) {
            killgroup(pid, true);
            throw std::runtime_error("cannot connect to Xvfb " + display);
        }
        sleepms(pollstep);
    }
    int ev, er, maj, min;
    if (!XTestQueryExtension(xdpy(dpy), &ev, &er, &maj, &min)) {
        XCloseDisplay(xdpy(dpy));
        killgroup(pid, true);
        throw std::runtime_error("Xvfb has no XTEST");
    }
    // A held key must stay held: no repeated presses (or releases) from the server.
    XAutoRepeatOff(xdpy(dpy));
    XSync(xdpy(dpy), False);
}

Xserver::~Xserver()
{
    if (dpy)
        XCloseDisplay(xdpy(dpy));
    killgroup(pid, true);
}

void Xserver::end(int sig)
{
    if (dpy)
        XCloseDisplay(xdpy(dpy));
    dpy = nullptr;
    kill(pid, sig);
}

static void sendkey(void *dpy, const char *keyname, bool down)
{
    KeySym sym = XStringToKeysym(keyname);
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(xdpy(dpy), sym);
    if (!code)
        throw std::runtime_error(std::string("no key ") + keyname);
    XTestFakeKeyEvent(xdpy(dpy), code, down, CurrentTime);
    XSync(xdpy(dpy), False);
}

void Xserver::hold(const char *keyname)
{
    sendkey(dpy, keyname, true);
}

void Xserver::release(const char *keyname)
{
    sendkey(dpy, keyname, false);
    lastrelease = nowms();
}

bool Xserver::pressuntil(const char *keyname, const std::function<bool(const Image &)> &cond,
                         int timeoutms, bool keepheld)
{
    long long end = nowms() + timeoutms;
    // A game that missed the key's last rise (its frames slow on a loaded
    // machine) sees a longer one before each new press.
    int upms = keyup;
    for (;;) {
        long long up = nowms() - lastrelease;
        if (up < upms)
            sleepms(int(upms - up));
        upms = std::min(2 * upms, presstry / 2);
        hold(keyname);
        int left = int(end - nowms());
        bool done = waitfor(cond, left < presstry ? left : presstry);
        if (done && keepheld)
            return true;
        release(keyname);
        if (done)
            return true;
        if (nowms() >= end)
            return false;
    }
}

// One colour channel of the screen's pixels: where it sits and how wide it is.
struct Channel {
    int shift = 0, bits = 0;
    explicit Channel(unsigned long mask)
    {
        while (mask && !(mask & 1)) {
            mask >>= 1;
            shift++;
        }
        while (mask & 1) {
            mask >>= 1;
            bits++;
        }
    }
    // The channel of a pixel, widened to 8 bits by repeating its top bits.
    int of(unsigned long pixel) const
    {
        if (!bits)
            return 0;
        int v = int((pixel >> shift) & ((1ul << bits) - 1));
        if (bits >= 8)
            return v >> (bits - 8);
        int wide = 0, have = 0;
        for (; have < 8; have += bits)
            wide = (wide << bits) | v;
        return wide >> (have - 8);
    }
};

std::vector<std::string> Xserver::windowclasses()
{
    std::vector<std::string> classes;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(xdpy(dpy), DefaultRootWindow(xdpy(dpy)), &root, &parent, &children, &n))
        return classes;
    for (unsigned i = 0; i < n; i++) {
        std::string group = windowclass(children[i]);
        if (!group.empty())
            classes.push_back(group);
    }
    XFree(children);
    return classes;
}

std::string Xserver::windowclass(unsigned long window)
{
    XClassHint hint;
    if (!XGetClassHint(xdpy(dpy), window, &hint))
        return "";
    std::string group = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return group;
}

Image Xserver::grab()
{
    Image root = grabroot();
    if (zoom == 1)
        return root;
    Image img;
    img.w = 640;
    img.h = 480;
    img.px.assign(size_t(img.w) * img.h, -1);
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            int left = zoomleft + x * zoom, top = zoomtop + y * zoom;
            if (left + zoom > root.w || top + zoom > root.h)
                continue;
            int c = root.at(left, top);
            bool same = true;
            for (int j = 0; j < zoom && same; j++)
                for (int i = 0; i < zoom && same; i++)
                    same = root.at(left + i, top + j) == c;
            if (same)
                img.px[size_t(y) * img.w + x] = c;
        }
    return img;
}

Image Xserver::grabroot()
{
    Display *d = xdpy(dpy);
    Window root = DefaultRootWindow(d);
    XWindowAttributes wa;
    XGetWindowAttributes(d, root, &wa);
    XImage *xi = XGetImage(d, root, 0, 0, wa.width, wa.height, AllPlanes, ZPixmap);
    if (!xi)
        throw std::runtime_error("XGetImage failed");
    Channel red(xi->red_mask), green(xi->green_mask), blue(xi->blue_mask);
    // An 8-bit desktop has no colour masks: each pixel is an entry of the
    // colour map the server has installed (the program's, if it set one).
    std::vector<int> entries;
    if (!xi->red_mask) {
        int n = 0;
        Colormap *installed = XListInstalledColormaps(d, root, &n);
        Colormap cmap = n > 0 ? installed[0] : DefaultColormap(d, DefaultScreen(d));
        if (installed)
            XFree(installed);
        std::vector<XColor> colours(1 << xi->depth);
        for (size_t i = 0; i < colours.size(); i++)
            colours[i].pixel = i;
        XQueryColors(d, cmap, colours.data(), colours.size());
        for (const XColor &c : colours)
            entries.push_back(rgb(c.red >> 8, c.green >> 8, c.blue >> 8));
    }
    Image img;
    img.w = xi->width;
    img.h = xi->height;
    img.px.resize(size_t(img.w) * img.h);
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            unsigned long p;
            const char *row = xi->data + y * xi->bytes_per_line;
            if (xi->bits_per_pixel == 32) {
                uint32_t v;
                memcpy(&v, row + 4 * x, 4);
                p = v;
            } else if (xi->bits_per_pixel == 16) {
                uint16_t v;
                memcpy(&v, row + 2 * x, 2);
                p = v;
            } else
                p = XGetPixel(xi, x, y);
            img.px[size_t(y) * img.w + x] = entries.empty() ? rgb(red.of(p), green.of(p), blue.of(p))
                                                            : entries[p % entries.size()];
        }
    XDestroyImage(xi);
    return img;
}

bool Xserver::waitfor(const std::function<bool(const Image &)> &cond, int timeoutms)
{
    return waituntil([&] {
        last = grab();
        return cond(last);
    }, timeoutms);
}
