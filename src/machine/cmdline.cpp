// SPDX-License-Identifier: MIT
// The command line, read left to right: the first of --help, --version or a
// mistake ends the reading. Nothing here needs the library or a display.
#include "cmdline.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns the program's arguments into either options to play with or a finished answer. The parser
// neither prints nor exits: it returns a Cmdline whose status tells the two apart, and takeoptions
// at the end prints the answer and ends the run. Within the parser, help, version and each mistake
// return at once, so later arguments go unread, while the other options gather until the loop ends
// and the seed and replay are checked against each other.
const char *const gameversion = MERAVOSS_VERSION;

// The keys as --help lists them: one row a key, in the order a player meets
// them; a \n in what goes on under it.
struct Keyhelp {
    const char *keys, *what;
};
static const Keyhelp keyhelp[] = {
    {"Space", "end a caption; enter the city under the hero; leave a\ncity; go on from a page"},
    {"Arrow keys", "fly"},
    {"P, Pause", "pause and go on; a window that loses the focus pauses"},
    {"M", "sound off and on"},
    {"-, =", "quieter and louder, in steps from 0 to 10 (also the\nkeypad's - and +)"},
    {"Alt+Enter, F11", "a window or full screen"},
    {"H", "in a city, show or hide how many are held (\"Held 12 of\n16\"); off at first, remembered"},
    {"Escape", "quit, from any screen"},
    {"Alt+F4", "quit too, as does the window's close button"},
};

static std::string usage()
{
    const size_t keycolumn = 18;
    std::string u =
        "Usage: meravoss [OPTION]...\n"
        "A winged hero brings five falling cities to peace.\n"
        "\n"
        "Options:\n"
        "  -h, --help           show this help and end\n"
        "  -V, --version        show the version and end\n"
        "  -w, --window         play in a window this time\n"
        "  -f, --fullscreen     play full screen this time\n"
        "      --seed N         deal the game of seed N (0 to 4294967295) instead of\n"
        "                       the one of the clock's second\n"
        "      --record FILE    write this game's seed and each frame's keys to FILE\n"
        "      --replay FILE    play the game recorded in FILE, then hand over to the\n"
        "                       keyboard\n"
        "A value goes after its option or after an = sign (--seed=7).\n"
        "\n"
        "Keys:\n";
    for (const Keyhelp &k : keyhelp) {
        std::string row = "  " + std::string(k.keys);
        // The resize pads a short row and would cut a long one, so the key text has 16 characters
        // at most after its indent of two. "Alt+Enter, F11" has 14, which leaves two spaces before
        // its description.
        row.resize(keycolumn, ' ');
        // A line break in the description is followed by 18 spaces, so the next line starts under
        // the first.
        for (const char *c = k.what; *c; c++)
            row += *c == '\n' ? "\n" + std::string(keycolumn, ' ') : std::string(1, *c);
        u += row + "\n";
    }
    u += "\n"
         "Exit status: 0 after Escape or the end of the game, 1 when a data file or a\n"
         "replay file is missing or damaged or a start-up step fails, 2 for a mistake\n"
         "on the command line, 255 when no display or graphics mode can be had.\n"
         "\n"
         "A gamepad flies as the arrow keys do (d-pad or left stick), A goes on as\n"
         "Space, Start pauses, and Back quits while paused. Window or full screen, the\n"
         "sound and the pad's buttons are remembered in\n"
         "$XDG_CONFIG_HOME/meravoss/settings (~/.config/meravoss/settings).\n";
    return u;
}

bool readseed(const std::string &text, unsigned &seed)
{
    // Ten characters is the length of 4294967295, so v stays at or below 9999999999 and cannot
    // overflow. Leading zeros count too: 7 written with ten zeros before it is refused.
    if (text.empty() || text.size() > 10)
        return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + unsigned(c - '0');
    }
    if (v > 4294967295ull)
        return false;
    // Written only on success; after a refusal the caller's seed is unchanged.
    seed = unsigned(v);
    return true;
}

static Cmdline mistake(const std::string &what)
{
    // A fresh Cmdline, so options read before the mistake are dropped.
    Cmdline c;
    c.status = 2;
    c.err = "meravoss: " + what + "\nTry 'meravoss --help'.\n";
    return c;
}

static std::string fromstart(const std::string &path, const std::string &startdir)
{
    if (path[0] == '/' || startdir.empty())
        return path;
    // "/tmp" and "a.rec" give "/tmp/a.rec"; "/" and "a.rec" give "/a.rec", without a second slash.
    return startdir + (startdir.back() == '/' ? "" : "/") + path;
}

Cmdline readcmdline(int argc, const char *const *argv, const std::string &startdir)
{
    Cmdline c;
    Options &o = c.options;
    bool optionsend = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        // Refuses plain words, the empty argument and a lone "-". After "--" it refuses whatever
        // follows, a second "--" included.
        if (optionsend || arg.size() < 2 || arg[0] != '-')
            return mistake("unexpected argument '" + arg + "'");
        if (arg == "--") {
            optionsend = true;
            continue;
        }
        // --name=value or --name value, for the options that take one.
        std::string name = arg, value;
        bool hasvalue = false;
        size_t eq = arg.find('=');
        // Only long options split, and at the first equals sign: "--record=a=b" names the file
        // "a=b", while "-w=1" stays whole and is unrecognised.
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasvalue = true;
        }
        bool takesvalue = name == "--seed" || name == "--record" || name == "--replay";
        bool flag = name == "-h" || name == "--help" || name == "-V" || name == "--version" ||
                    name == "-w" || name == "--window" || name == "-f" || name == "--fullscreen";
        if (!takesvalue && !flag)
            return mistake("unrecognised option '" + name + "'");
        if (flag && hasvalue)
            return mistake("option '" + name + "' takes no value");
        if (takesvalue && !hasvalue) {
            if (i + 1 >= argc)
                return mistake("option '" + name + "' needs a value");
            // The next argument is taken whatever it looks like: "--record --window" records to a
            // file called "--window".
            value = argv[++i];
        }
        // Catches both "--seed=" and a separate empty argument. An empty record or replay path
        // would otherwise read as none given.
        if (takesvalue && value.empty())
            return mistake("option '" + name + "' needs a value");

        if (name == "-h" || name == "--help") {
            c.status = 0;
            c.out = usage();
            return c;
        }
        if (name == "-V" || name == "--version") {
            c.status = 0;
            c.out = std::string("meravoss ") + gameversion + "\n";
            return c;
        }
        // The last one given wins: "-w -f" plays full screen.
        if (name == "-w" || name == "--window")
            o.startmode = startwindow;
        else if (name == "-f" || name == "--fullscreen")
            o.startmode = startfullscreen;
        else if (name == "--seed") {
            if (!readseed(value, o.seed))
                return mistake("invalid seed '" + value + "' (a whole number from 0 to 4294967295)");
            o.seedgiven = true;
        } else if (name == "--record")
            o.record = fromstart(value, startdir);
        else
            o.replay = fromstart(value, startdir);
    }
    // Checked after the loop, so the two options clash in either order.
    if (o.seedgiven && !o.replay.empty())
        return mistake("--seed and --replay do not go together: a replay deals its own game");
    return c;
}

Options takeoptions(int argc, char **argv)
{
    const char *startdir = getenv("MERAVOSS_STARTDIR");
    // getenv gives null for an unset variable, which a std::string must not be built from; the
    // empty string leaves relative paths as typed.
    Cmdline c = readcmdline(argc, argv, startdir ? startdir : "");
    if (c.status < 0)
        return c.options;
    // Help and version fill only out, a mistake only err, so one of these two prints nothing.
    fputs(c.out.c_str(), stdout);
    fputs(c.err.c_str(), stderr);
    exit(c.status);
}
