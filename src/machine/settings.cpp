// SPDX-License-Identifier: MIT
// The settings file: read once at start, written whole only when the player
// changes something. A file the game cannot make sense of is never
// rewritten behind the player's back: it gives the defaults, one line says
// why, and it stays as it is until the player changes a setting.
#include "settings.h"
#include "input.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The usual Linux pad (the xpad and hid layouts): A is button 0, Back 6,
// Start 7.
const Buttonuse buttontable[buttonuses] = {
    {"button-go", inspace, 0},
    {"button-pause", inpause, 7},
    {"button-quit", inquit, 6},
};

Settings::Settings()
{
    for (int b = 0; b < buttonuses; b++)
        buttons[b] = buttontable[b].standard;
}

bool operator==(const Settings &a, const Settings &b)
{
    for (int i = 0; i < buttonuses; i++)
        if (a.buttons[i] != b.buttons[i])
            return false;
    return a.window == b.window && a.volume == b.volume && a.mute == b.mute &&
           a.showheld == b.showheld;
}

Settings settings;
static std::string savedat;      // where settings go; empty: nowhere
static bool writefailed;         // said once: the rest of the run says nothing more

std::string settingspath()
{
    // A relative XDG_CONFIG_HOME is not one: the XDG rules say to ignore it.
    const char *xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/meravoss/settings";
    const char *home = getenv("HOME");
    if (home && home[0])
        return std::string(home) + "/.config/meravoss/settings";
    return "";
}

static const char *onoff(bool b)
{
    return b ? "on" : "off";
}

std::string settingstext(const Settings &s)
{
    std::string t = "# Meravoss remembers these; each line is key = value.\n";
    t += std::string("screen = ") + (s.window ? "window" : "fullscreen") + "\n";
    t += "volume = " + std::to_string(s.volume) + "\n";
    t += std::string("mute = ") + onoff(s.mute) + "\n";
    t += std::string("held-count = ") + onoff(s.showheld) + "\n";
    for (int b = 0; b < buttonuses; b++)
        t += std::string(buttontable[b].key) + " = " + std::to_string(s.buttons[b]) + "\n";
    return t;
}

static std::string trimmed(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A whole number from lo to hi, written in plain digits.
static bool number(const std::string &v, int lo, int hi, int &n)
{
    if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos)
        return false;
    n = atoi(v.c_str());
    return n >= lo && n <= hi;
}

static bool choice(const std::string &v, const char *yes, const char *no, bool &b)
{
    if (v == yes || v == no) {
        b = v == yes;
        return true;
    }
    return false;
}

// One line's key and value into s; false when the key is not one of ours
// or the value is not one it takes.
static bool setting(Settings &s, const std::string &k, const std::string &v)
{
    if (k == "screen")
        return choice(v, "window", "fullscreen", s.window);
    if (k == "volume")
        return number(v, 0, loudest, s.volume);
    if (k == "mute")
        return choice(v, "on", "off", s.mute);
    if (k == "held-count")
        return choice(v, "on", "off", s.showheld);
    for (int b = 0; b < buttonuses; b++)
        if (k == buttontable[b].key)
            return number(v, 0, padbuttons - 1, s.buttons[b]);
    return false;
}

static bool knownkey(const std::string &k)
{
    Settings s;
    for (const char *v : {"on", "window", "0"})
        if (setting(s, k, v))
            return true;
    return false;
}

Settings parsesettings(const std::string &text, std::string &fault)
{
    Settings s;
    fault.clear();
    size_t at = 0;
    for (int line = 1; at < text.size(); line++) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string l = trimmed(text.substr(at, end - at));
        at = end + 1;
        if (l.empty() || l[0] == '#')
            continue;
        size_t eq = l.find('=');
        std::string where = "line " + std::to_string(line);
        if (l.find('\0') != std::string::npos || eq == std::string::npos) {
            fault = where + " is not key = value";
            return Settings();
        }
        std::string k = trimmed(l.substr(0, eq)), v = trimmed(l.substr(eq + 1));
        if (!setting(s, k, v)) {
            fault = knownkey(k) ? where + ": " + k + " cannot be " + (v.empty() ? "empty" : v)
                                : where + ": no setting is called " + (k.empty() ? "(nothing)" : k);
            return Settings();
        }
    }
    return s;
}

Settings readsettings(const std::string &path, std::string &complaint)
{
    complaint.clear();
    // Opened without waiting: a FIFO or a device in its place is not a file.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            complaint = "cannot be read (" + std::string(strerror(errno)) + ")";
    } else {
        struct stat st;
        std::string text;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            complaint = "is not a plain file";
        } else {
            char chunk[1024];
            ssize_t n;
            while ((n = read(fd, chunk, sizeof chunk)) > 0 && long(text.size()) <= settingsmost)
                text.append(chunk, n);
            if (n < 0)
                complaint = "cannot be read (" + std::string(strerror(errno)) + ")";
            else if (long(text.size()) > settingsmost)
                complaint = "is larger than " + std::to_string(settingsmost) + " bytes";
        }
        close(fd);
        if (complaint.empty()) {
            std::string fault;
            Settings s = parsesettings(text, fault);
            if (fault.empty())
                return s;
            complaint = "is garbled (" + fault + ")";
        }
    }
    if (!complaint.empty())
        complaint = "meravoss: the settings file " + path + " " + complaint + "; using the defaults";
    return Settings();
}

// Makes each missing directory on the way to path's own.
static bool makedirs(const std::string &path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string dir = path.substr(0, slash);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool writesettings(const std::string &path, const Settings &s, std::string &complaint)
{
    complaint.clear();
    std::string text = settingstext(s);
    std::string temp = path + ".XXXXXX";
    int fd = -1;
    if (makedirs(path))
        fd = mkstemp(&temp[0]);
    bool done = fd >= 0;
    if (done) {
        done = write(fd, text.data(), text.size()) == ssize_t(text.size());
        done = fsync(fd) == 0 && done;
        done = close(fd) == 0 && done;
        done = done && rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!done) {
        complaint = "meravoss: the settings cannot be saved in " + path + " (" + strerror(errno) + ")";
        if (fd >= 0)
            unlink(temp.c_str());
    }
    return done;
}

void loadsettings()
{
    savedat = settingspath();
    writefailed = false;
    if (savedat.empty()) {
        fputs("meravoss: neither XDG_CONFIG_HOME nor HOME is set: settings will not be saved\n", stderr);
        settings = Settings();
        return;
    }
    std::string complaint;
    settings = readsettings(savedat, complaint);
    if (!complaint.empty())
        fprintf(stderr, "%s\n", complaint.c_str());
}

void changesettings()
{
    if (savedat.empty() || writefailed)
        return;
    std::string complaint;
    if (!writesettings(savedat, settings, complaint)) {
        writefailed = true;
        fprintf(stderr, "%s\n", complaint.c_str());
    }
}
