// SPDX-License-Identifier: MIT
// The game as a user gets it: installed under a prefix (with a space in it,
// moved elsewhere, started through a symlink), installed in a distribution's
// games layout, and as a Debian package, and started through its launcher
// from some other working directory, under an Xvfb of its own. The package
// is judged as a distribution would judge it: lintian, hardening-check, the
// software centre's validator, and two builds giving the same bytes.
#include "harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

// A test that cannot run on this machine ends with this status (see main).
const int skipstatus = 77;
const int commandwait = 120000;  // ms, for an install, a package build or dpkg

const char *const firstcaption = "Tolvenor presents";
const int captionx = 100, captiony = 16;

const std::string appid = "example.tolvenor.meravoss";
const char *const iconsizes[] = {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"};

static const char *const datafiles[] = {
    "worldmap.bmp", "city1.bmp", "city2.bmp", "city3.bmp", "city4.bmp", "city5.bmp",
    "hero.bmp", "people.bmp", "hit.wav", "wings.wav", "select.wav",
};

// Where a layout puts the launcher, the game and the data, under its prefix.
struct Layout {
    std::string launcher, game, datadir;
};
const Layout todays = {"bin/meravoss", "libexec/meravoss", "share/meravoss"};
const Layout games = {"games/meravoss", "lib/games/meravoss/meravoss", "share/games/meravoss"};

// Everything an installation in that layout puts under its prefix,
// directories aside: the rest is under share/ in every layout.
static std::vector<std::string> installedfiles(const Layout &l)
{
    std::vector<std::string> v = {l.launcher, l.game, "share/applications/" + appid + ".desktop",
                                  "share/metainfo/" + appid + ".metainfo.xml", "share/man/man6/meravoss.6.gz"};
    for (const char *size : iconsizes)
        v.push_back(std::string("share/icons/hicolor/") + size + "/apps/" + appid + ".png");
    for (const char *name : datafiles)
        v.push_back(l.datadir + "/" + name);
    return v;
}

// The package adds its copyright and changelog.
static std::vector<std::string> packagedfiles()
{
    std::vector<std::string> v = installedfiles(games);
    for (const char *f : {"share/doc/meravoss/copyright", "share/doc/meravoss/changelog.Debian.gz"})
        v.push_back(f);
    return v;
}

// The files and every directory that holds them (with a trailing slash).
static std::set<std::string> withdirectories(const std::vector<std::string> &files)
{
    std::set<std::string> all;
    for (const std::string &f : files) {
        all.insert(f);
        for (size_t slash = f.find('/'); slash != std::string::npos; slash = f.find('/', slash + 1))
            all.insert(f.substr(0, slash + 1));
    }
    return all;
}

static std::string readfile(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

static void writescript(const std::string &path, const std::string &text)
{
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

static std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            v.push_back(line);
    return v;
}

// A command run to its end, looked up on PATH, with standard output and
// error together in out. status is -1 when it was killed after the time-out.
struct Done {
    int status = -1;
    std::string out;
};

static Done runcommand(const std::vector<std::string> &argv, const std::vector<std::string> &addenv = {},
                       int timeoutms = commandwait)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        for (const std::string &e : addenv)
            putenv(const_cast<char *>(e.c_str()));
        std::vector<char *> cargv;
        for (const std::string &a : argv)
            cargv.push_back(const_cast<char *>(a.c_str()));
        cargv.push_back(nullptr);
        execvp(cargv[0], cargv.data());
        _exit(127);
    }
    close(fds[1]);
    Done done;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutms);
    bool timedout = false;
    for (;;) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                           end - std::chrono::steady_clock::now()).count());
        struct pollfd p = {fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) == 0) {
            timedout = true;
            break;
        }
        char buf[4096];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        done.out.append(buf, n);
    }
    close(fds[0]);
    if (timedout)
        kill(-pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
    if (!timedout && WIFEXITED(status))
        done.status = WEXITSTATUS(status);
    return done;
}

static std::string describe(const std::vector<std::string> &argv, const Done &done)
{
    std::string s;
    for (const std::string &a : argv)
        s += "'" + a + "' ";
    return s + "ended with " + std::to_string(done.status) + ":\n" + done.out;
}

// Runs a command that must succeed and gives its output.
static std::string mustrun(const std::vector<std::string> &argv, const std::vector<std::string> &addenv = {})
{
    Done done = runcommand(argv, addenv);
    EXPECT_EQ(done.status, 0) << describe(argv, done);
    return done.out;
}

static void installto(const std::string &prefix, const std::string &destdir = "",
                      const std::string &build = MERAVOSS_BUILD)
{
    std::vector<std::string> env;
    if (!destdir.empty())
        env.push_back("DESTDIR=" + destdir);
    mustrun({CMAKE_BIN, "--install", build, "--prefix", prefix}, env);
}

// Every path under root, relative to it, directories with a trailing slash.
static std::set<std::string> treelist(const std::string &root)
{
    std::set<std::string> all;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        all.insert(e.is_directory() ? rel + "/" : rel);
    }
    return all;
}

// A directory for the launcher's PATH: readlink, which the launcher needs,
// and nothing else, so that a start-up message of the game comes out on its
// standard output instead of waiting in an xmessage window.
struct Launchertools {
    Tempdir dir;
    Launchertools()
    {
        const char *readlink = fs::exists("/usr/bin/readlink") ? "/usr/bin/readlink" : "/bin/readlink";
        fs::create_symlink(readlink, dir.path + "/readlink");
    }
};

// The value of key in a desktop entry or control file ("" if it has none).
static std::string keyvalue(const std::string &text, const std::string &key)
{
    for (const std::string &line : lines(text))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

static std::string failurepicture()
{
    const testing::TestInfo *t = testing::UnitTest::GetInstance()->current_test_info();
    return fs::absolute(std::string("failed-") + t->test_suite_name() + "." + t->name() + ".ppm").string();
}

// The game's first screen, then Escape held: the game must end with status 0.
static void seecaptionandquit(Xserver &x, Program &game)
{
    // A game that ended at start-up will show nothing: no need to wait for it.
    bool seen = x.waitfor([&](const Image &s) {
        return !game.running() || showstext(s, captionx, captiony, firstcaption, black, white);
    });
    seen = seen && showstext(x.last, captionx, captiony, firstcaption, black, white);
    if (!seen)
        saveppm(x.last, failurepicture());
    ASSERT_TRUE(seen) << "no \"" << firstcaption << "\" (last screen in " << failurepicture() << "), game "
                      << (game.running() ? "running" : "ended with " + std::to_string(game.code))
                      << "\nstdout: " << game.out() << "\nstderr: " << game.err();
    x.hold("Escape");
    bool ended = game.waitexit();
    x.release("Escape");
    ASSERT_TRUE(ended) << "still running after Escape";
    EXPECT_TRUE(game.exited) << "ended by signal " << game.signal;
    EXPECT_EQ(game.code, 0) << "stdout: " << game.out() << "\nstderr: " << game.err();
}

// Each file of the list in its place with its mode, and nothing else under root.
static void expecttree(const std::string &root, const std::vector<std::string> &files,
                       const std::set<std::string> &programs)
{
    EXPECT_EQ(treelist(root), withdirectories(files));
    for (const std::string &rel : withdirectories(files)) {
        struct stat st;
        ASSERT_EQ(lstat((root + "/" + rel).c_str(), &st), 0) << rel;
        int mode = st.st_mode & 07777;
        bool dir = rel.back() == '/';
        EXPECT_EQ(mode, dir || programs.count(rel) ? 0755 : 0644) << rel;
        EXPECT_EQ(S_ISDIR(st.st_mode), dir) << rel << " (no symlinks, no special files)";
    }
}

// ---- an installation under a prefix with a space in its name

class Installed : public testing::Test {
protected:
    Tempdir root;
    std::string prefix = root.path + "/pre fix";
    Launchertools tools;
    Soundhome home;
    Tempdir elsewhere;          // the working directory the launcher is started from
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(installto(prefix)); }
    std::string entry() { return readfile(prefix + "/share/applications/" + appid + ".desktop"); }
};

TEST_F(Installed, PutsEachFileInItsPlaceWithItsMode)
{
    expecttree(prefix, installedfiles(todays), {todays.launcher, todays.game});
    for (const char *name : datafiles)
        EXPECT_EQ(readfile(prefix + "/share/meravoss/" + name), readfile(std::string(MERAVOSS_DATA "/") + name))
            << name << " differs from the one in data/";
    EXPECT_EQ(readfile(prefix + "/bin/meravoss").rfind("#!/bin/sh\n", 0), 0u) << "the launcher is a sh script";
}

TEST_F(Installed, LauncherStartsTheGameFromAnotherDirectory)
{
    Xserver x;
    Program game(prefix + "/bin/meravoss", elsewhere.path, gameenv(x.display, home.path, tools.dir.path));
    ASSERT_NO_FATAL_FAILURE(seecaptionandquit(x, game));
}

// The arguments reach the game as they were given, and a file named in them
// is found from where the player started, not from the data directory.
TEST_F(Installed, LauncherPassesArgumentsAndWhereThePlayerStarted)
{
    std::ofstream(elsewhere.path + "/my game.replay") << "meravoss replay 7\nseed 1\nend 0\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"--version"}, 0, "meravoss " MERAVOSS_VERSION "\n", ""},
        {{"--seed", "x y"}, 2, "", "meravoss: invalid seed 'x y' (a whole number from 0 to 4294967295)\n"
                                   "Try 'meravoss --help'.\n"},
        {{"--replay", "my game.replay"}, 1, "",
         "Error loading replay file " + elsewhere.path + "/my game.replay\n"
         "it is a replay of version 7; this game plays version 1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0]);
        Program game(prefix + "/bin/meravoss", elsewhere.path, gameenv("", home.path, tools.dir.path), c.args);
        ASSERT_TRUE(game.waitexit()) << "still running";
        EXPECT_TRUE(game.exited) << "ended by signal " << game.signal;
        EXPECT_EQ(game.code, c.status);
        EXPECT_EQ(game.out(), c.out);
        EXPECT_EQ(game.err(), c.err);
    }
}

TEST_F(Installed, LauncherPassesStartupFailuresThrough)
{
    struct Case {
        const char *what;
        bool display;
        const char *moved;      // moved aside under the prefix for this case (null: nothing)
        int status;
        const char *stderrholds;
        bool gamestarted;       // stderr holds a message of the game's own
    };
    const Case cases[] = {
        {"no X display", false, nullptr, 255, "Error initialising Allegro", true},
        {"a data file missing", true, "share/meravoss/select.wav", 1, "Error loading data file select.wav", true},
        {"the data directory missing", true, "share/meravoss", 1, "", false},
    };
    Xserver x;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string moved = c.moved ? prefix + "/" + c.moved : "";
        if (c.moved)
            fs::rename(moved, moved + ".aside");
        Program game(prefix + "/bin/meravoss", elsewhere.path,
                     gameenv(c.display ? x.display : "", home.path, tools.dir.path));
        bool ended = game.waitexit();
        if (c.moved)
            fs::rename(moved + ".aside", moved);
        ASSERT_TRUE(ended) << "still running";
        EXPECT_TRUE(game.exited) << "ended by signal " << game.signal;
        EXPECT_EQ(game.code, c.status) << "stdout: " << game.out() << "\nstderr: " << game.err();
        EXPECT_NE(game.err().find(c.stderrholds), std::string::npos) << "stderr: " << game.err();
        EXPECT_EQ(game.out().find("Error"), std::string::npos) << "stdout: " << game.out();
        EXPECT_EQ(game.err().find("Error") != std::string::npos, c.gamestarted)
            << "stdout: " << game.out() << "\nstderr: " << game.err();
    }
}

// The menu entry and the metainfo pass their validators, and all of them,
// with the icons, name the game by one id.
TEST_F(Installed, MenuEntryMetainfoAndIconsValidateUnderOneId)
{
    std::string desktop = prefix + "/share/applications/" + appid + ".desktop";
    std::string metainfo = prefix + "/share/metainfo/" + appid + ".metainfo.xml";
    // desktop-file-validate prints its errors, warnings and hints; a clean entry prints nothing.
    EXPECT_EQ(mustrun({"desktop-file-validate", desktop}), "");
    // appstreamcli marks errors E:, warnings W: and infos I:. Checked alone,
    // and as a tree, in which the desktop entry it names must be found.
    // The one info that stays: the id's top-level domain is not one it
    // knows, since it is the reserved .example of the maintainer's address.
    const std::set<std::string> allowedinfos = {"cid-maybe-not-rdns"};
    for (const std::vector<std::string> &argv :
         {std::vector<std::string>{"appstreamcli", "validate", "--no-net", "--pedantic", metainfo},
          std::vector<std::string>{"appstreamcli", "validate-tree", "--no-net", "--pedantic", prefix}}) {
        std::string report = mustrun(argv);
        for (const std::string &line : lines(report)) {
            std::istringstream in(line);
            std::string kind, where, tag;
            in >> kind >> where >> tag;
            EXPECT_TRUE(kind != "E:" && kind != "W:" && (kind != "I:" || allowedinfos.count(tag)))
                << argv[1] << ": " << line;
        }
    }

    // The menu starts Exec by name from PATH and finds Icon by name in the
    // icon theme: both names must be what is installed there.
    EXPECT_EQ(keyvalue(entry(), "Exec"), "meravoss");
    EXPECT_EQ(keyvalue(entry(), "Icon"), appid);
    EXPECT_NE(keyvalue(entry(), "Keywords"), "");
    std::string xml = readfile(metainfo);
    for (const std::string &holds : {"<id>" + appid + "</id>",
                                     "<launchable type=\"desktop-id\">" + appid + ".desktop</launchable>",
                                     std::string("<project_license>MIT</project_license>"),
                                     std::string("<metadata_license>MIT</metadata_license>"),
                                     std::string("<control>keyboard</control>"), std::string("suicide"),
                                     std::string("<release version=\"" MERAVOSS_VERSION "\"")})
        EXPECT_NE(xml.find(holds), std::string::npos) << holds;

    // Each icon is a PNG of its directory's size, with an alpha channel.
    for (const char *size : iconsizes) {
        std::string png = readfile(prefix + "/share/icons/hicolor/" + size + "/apps/" + appid + ".png");
        ASSERT_GE(png.size(), 26u) << size;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        auto be32 = [&](int at) {
            return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
                   (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
        };
        int side = std::stoi(size);
        EXPECT_EQ(be32(16), side) << size;
        EXPECT_EQ(be32(20), side) << size;
        EXPECT_EQ(png[25], 6) << size << ": red, green, blue and alpha";
    }
}

// A desktop ties the running game to its menu entry by StartupWMClass.
TEST_F(Installed, MenuEntryNamesTheClassOfTheGamesWindow)
{
    std::string wmclass = keyvalue(entry(), "StartupWMClass");
    ASSERT_NE(wmclass, "");
    Xserver x;
    Program game(prefix + "/bin/meravoss", elsewhere.path, gameenv(x.display, home.path, tools.dir.path));
    ASSERT_TRUE(x.waitfor([&](const Image &s) {
        return !game.running() || showstext(s, captionx, captiony, firstcaption, black, white);
    }) && game.running()) << "the game did not start: " << game.out();
    std::vector<std::string> classes = x.windowclasses();
    EXPECT_NE(std::find(classes.begin(), classes.end(), wmclass), classes.end()) << "StartupWMClass=" << wmclass << ", windows of class "
                                        << testing::PrintToString(classes);
}

TEST_F(Installed, ManualPageFormatsWithoutWarnings)
{
    std::string page = prefix + "/share/man/man6/meravoss.6.gz";
    Done text = runcommand({"man", "-l", page}, {"MANPAGER=cat", "MANWIDTH=80"});
    ASSERT_EQ(text.status, 0) << text.out;
    // groff's complaints (unknown macros, lines it cannot break) come out on
    // standard error, which alone is kept here.
    Done warnings = runcommand({"sh", "-c", "man --warnings -l \"$1\" 2>&1 >/dev/null", "sh", page},
                               {"MANWIDTH=80"});
    EXPECT_EQ(warnings.status, 0);
    EXPECT_EQ(warnings.out, "");
    // The places it names are the package's, filled in when the build was configured.
    for (const char *holds : {"KEYS", "FILES", "EXIT STATUS", "/usr/games/meravoss",
                              "/usr/lib/games/meravoss/meravoss", "/usr/share/games/meravoss/", "255"})
        EXPECT_NE(text.out.find(holds), std::string::npos) << holds << " in\n" << text.out;
    EXPECT_EQ(text.out.find('@'), std::string::npos) << "a placeholder left in\n" << text.out;
}

// ---- the documents

static std::string trimmed(const std::string &s)
{
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Splits a cell of key names at ", " and " and ".
static std::set<std::string> keynames(std::string cell)
{
    size_t paren = cell.find(" (");
    if (paren != std::string::npos)
        cell = cell.substr(0, paren);
    std::set<std::string> names;
    for (size_t at = 0; at <= cell.size();) {
        size_t comma = cell.find(", ", at), andword = cell.find(" and ", at);
        size_t end = std::min(std::min(comma, andword), cell.size());
        names.insert(trimmed(cell.substr(at, end - at)));
        at = end + (end == comma ? 2 : 5);
    }
    return names;
}

// The keys --help lists, the manual page's KEYS section and the README's
// keys table name the same keys.
TEST_F(Installed, HelpManualPageAndReadmeNameTheSameKeys)
{
    std::set<std::string> help, manual, readme;
    bool inkeys = false;
    for (const std::string &l : lines(mustrun({prefix + "/libexec/meravoss", "--help"}))) {
        if (l == "Keys:")
            inkeys = true;
        else if (inkeys && l.rfind("  ", 0) != 0)
            break;
        else if (inkeys && l[2] != ' ')
            for (const std::string &k : keynames(l.substr(2, l.find("  ", 2) - 2)))
                help.insert(k);
    }
    // ".TP" then ".B Arrow keys" or ".BR P \", \" Pause" names a key.
    std::string page = mustrun({"gzip", "-dc", prefix + "/share/man/man6/meravoss.6.gz"});
    bool tp = false;
    inkeys = false;
    for (std::string l : lines(page)) {
        if (l.rfind(".SH", 0) == 0)
            inkeys = l == ".SH KEYS";
        if (inkeys && tp && (l.rfind(".B ", 0) == 0 || l.rfind(".BR ", 0) == 0)) {
            l = l.substr(l.find(' ') + 1);
            for (size_t at; (at = l.find("\\-")) != std::string::npos;)
                l.replace(at, 2, "-");
            for (size_t at; (at = l.find(" \", \" ")) != std::string::npos;)
                l.replace(at, 6, ", ");
            for (const std::string &k : keynames(l))
                manual.insert(k);
        }
        tp = l == ".TP";
    }
    inkeys = false;
    for (const std::string &l : lines(readfile(MERAVOSS_SOURCE "/README.md"))) {
        if (l.rfind("###", 0) == 0)
            inkeys = l == "### Keys";
        if (inkeys && l.rfind("| ", 0) == 0 && l.rfind("| Key |", 0) != 0)
            for (const std::string &k : keynames(l.substr(2, l.find(" |", 2) - 2)))
                readme.insert(k);
    }
    EXPECT_GE(help.size(), 10u) << testing::PrintToString(help);
    EXPECT_EQ(manual, help);
    EXPECT_EQ(readme, help);
}

// Installed with DESTDIR staging under one prefix, then moved to another
// place, and started through a symlink from a third: the launcher finds the
// game by its own resolved path, not by where it was meant to be.
TEST(MovedInstall, StartsThroughASymlinkFromAnotherDirectory)
{
    Tempdir root;
    std::string stage = root.path + "/stage";
    ASSERT_NO_FATAL_FAILURE(installto("/opt/mera voss", stage));
    std::string moved = root.path + "/moved here";
    fs::rename(stage + "/opt/mera voss", moved);
    fs::create_directory(root.path + "/links");
    std::string link = root.path + "/links/meravoss";
    fs::create_symlink(moved + "/bin/meravoss", link);

    Launchertools tools;
    Soundhome home;
    Tempdir elsewhere;
    Xserver x;
    Program game(link, elsewhere.path, gameenv(x.display, home.path, tools.dir.path));
    ASSERT_NO_FATAL_FAILURE(seecaptionandquit(x, game));
}

// ---- a second build, configured for a distribution's games layout

// Kept in the build tree and brought up to date by each test that needs it,
// so that only the first one builds it whole.
static std::string gamesbuild()
{
    return MERAVOSS_BUILD "/gameslayout";
}

static void buildgameslayout()
{
    ASSERT_NO_FATAL_FAILURE(mustrun({CMAKE_BIN, "-S", MERAVOSS_SOURCE, "-B", gamesbuild(),
                                     "-DCMAKE_BUILD_TYPE=" MERAVOSS_BUILD_TYPE, "-DMERAVOSS_TESTS=OFF",
                                     "-DCMAKE_INSTALL_BINDIR=games",
                                     "-DCMAKE_INSTALL_LIBEXECDIR=lib/games/meravoss",
                                     "-DMERAVOSS_DATADIR=share/games/meravoss"}));
    ASSERT_NO_FATAL_FAILURE(mustrun({CMAKE_BIN, "--build", gamesbuild(), "-j4"}));
}

// A plain install of that build, moved after its install, started through
// its launcher from another directory.
TEST(GamesLayout, InstallsUnderGamesAndStartsAfterAMove)
{
    ASSERT_NO_FATAL_FAILURE(buildgameslayout());
    Tempdir root;
    ASSERT_NO_FATAL_FAILURE(installto(root.path + "/usr", "", gamesbuild()));
    std::string moved = root.path + "/elsewhere usr";
    fs::rename(root.path + "/usr", moved);
    expecttree(moved, installedfiles(games), {games.launcher, games.game});

    Launchertools tools;
    Soundhome home;
    Tempdir elsewhere;
    Xserver x;
    Program game(moved + "/games/meravoss", elsewhere.path, gameenv(x.display, home.path, tools.dir.path));
    ASSERT_NO_FATAL_FAILURE(seecaptionandquit(x, game));
}

// ---- the Debian package

static std::string architecture()
{
    std::vector<std::string> v = lines(mustrun({"dpkg", "--print-architecture"}));
    return v.empty() ? "" : v[0];
}

static std::string debname()
{
    return "meravoss_" MERAVOSS_VERSION "-1_" + architecture() + ".deb";
}

// Builds the package of a build tree into dir.
static void buildpackage(const std::string &build, const std::string &dir)
{
    ASSERT_NO_FATAL_FAILURE(mustrun({CPACK_BIN, "-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B", dir}));
    ASSERT_TRUE(fs::exists(dir + "/" + debname())) << "no " << debname() << " among\n" << mustrun({"ls", dir});
}

// One entry of `dpkg-deb -c`: "drwxr-xr-x root/root 0 2024-01-01 12:00 ./usr/bin/".
struct Debentry {
    std::string mode, owner, time, path;
};

static std::vector<Debentry> debcontents(const std::string &deb, const std::vector<std::string> &env = {})
{
    std::vector<Debentry> v;
    for (const std::string &line : lines(mustrun({"dpkg-deb", "-c", deb}, env))) {
        std::istringstream in(line);
        Debentry e;
        std::string size, date, time;
        in >> e.mode >> e.owner >> size >> date >> time;
        e.time = date + " " + time;
        std::getline(in >> std::ws, e.path);
        v.push_back(e);
    }
    return v;
}

class Package : public testing::Test {
protected:
    Tempdir dir;
    std::string deb = dir.path + "/" + debname();
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(buildpackage(MERAVOSS_BUILD, dir.path)); }
    std::string field(const char *name) { return mustrun({"dpkg-deb", "-f", deb, name}); }
    // The package's files unpacked under dir/unpacked.
    std::string unpack()
    {
        std::string to = dir.path + "/unpacked";
        mustrun({"dpkg-deb", "-x", deb, to});
        return to;
    }
};

// Each file of the package as dpkg-deb lists it under ./usr/.
static std::set<std::string> packagedpaths()
{
    std::set<std::string> all = {"./usr/"};
    for (const std::string &rel : withdirectories(packagedfiles()))
        all.insert("./usr/" + rel);
    return all;
}

TEST_F(Package, HoldsTheGameInTheGamesLayoutAndNothingElse)
{
    std::set<std::string> paths;
    const std::set<std::string> programs = {"./usr/" + games.launcher, "./usr/" + games.game};
    for (const Debentry &e : debcontents(deb)) {
        paths.insert(e.path);
        EXPECT_EQ(e.owner, "root/root") << e.path;
        bool dir = e.path.back() == '/';
        EXPECT_EQ(e.mode, dir ? "drwxr-xr-x" : programs.count(e.path) ? "-rwxr-xr-x" : "-rw-r--r--") << e.path;
    }
    EXPECT_EQ(paths, packagedpaths());
}

TEST_F(Package, ControlFieldsNameTheGameItsMaintainerAndWhatItNeeds)
{
    const std::pair<const char *, std::string> fields[] = {
        {"Package", "meravoss\n"},
        {"Version", MERAVOSS_VERSION "-1\n"},
        {"Section", "games\n"},
        {"Priority", "optional\n"},
        {"Architecture", architecture() + "\n"},
        {"Maintainer", "The Meravoss authors <meravoss@tolvenor.example>\n"},
        {"Recommends", "x11-utils\n"},
    };
    for (const auto &f : fields)
        EXPECT_EQ(field(f.first), f.second) << f.first;
    // These fields and no others: no Homepage, which the game does not have.
    std::set<std::string> names;
    for (const std::string &line : lines(mustrun({"dpkg-deb", "-f", deb})))
        if (line[0] != ' ')
            names.insert(line.substr(0, line.find(':')));
    EXPECT_EQ(names, (std::set<std::string>{"Package", "Version", "Architecture", "Maintainer", "Installed-Size",
                                            "Depends", "Recommends", "Section", "Priority", "Description"}));
    std::vector<std::string> description = lines(field("Description"));
    ASSERT_GT(description.size(), 1u) << "a summary and a long description";
    EXPECT_NE(field("Description").find("suicide"), std::string::npos) << "what its story deals with";

    // Depends: "liballegro4.4 (>= 2:4.4.3.1), libc6 (>= 2.34)"; every package
    // it names must be installed here, where the game was built and runs.
    names.clear();
    std::istringstream in(field("Depends"));
    for (std::string dep; std::getline(in, dep, ',');) {
        std::istringstream words(dep);
        std::string name;
        words >> name;
        names.insert(name);
    }
    EXPECT_TRUE(names.count("liballegro4.4")) << field("Depends");
    for (const std::string &name : names)
        EXPECT_EQ(mustrun({"dpkg-query", "-W", "-f", "${db:Status-Status}", name}), "installed") << name;
}

// What lintian, pedantic and with its infos, says of a package: each line
// that is not an allowed info, and its status.
static std::vector<std::string> lintianfindings(const std::string &deb, int &status)
{
    const std::map<std::string, std::string> allowed = {
        {"arch-dep-package-has-big-usr-share",
         "the game is one small program beside 5.5 MB of its own pictures and sounds"},
    };
    std::vector<std::string> argv = {"lintian", "-I", "--pedantic"};
    if (geteuid() == 0)
        argv.push_back("--allow-root");
    argv.push_back(deb);
    Done done = runcommand(argv);
    EXPECT_NE(done.status, -1) << describe(argv, done);
    status = done.status;
    std::vector<std::string> findings;
    for (const std::string &line : lines(done.out)) {
        // "I: meravoss: tag-name details"
        std::istringstream in(line);
        std::string kind, package, tag;
        in >> kind >> package >> tag;
        if (!(kind == "I:" && allowed.count(tag)))
            findings.push_back(line);
    }
    return findings;
}

// lintian: no error and no warning, and no info but the allowed ones.
TEST_F(Package, PassesLintian)
{
    int status;
    EXPECT_EQ(lintianfindings(deb, status), std::vector<std::string>{});
    EXPECT_EQ(status, 0);
}

// The game binary as hardening-check sees it, and without a .comment.
TEST_F(Package, GameIsHardenedAndStripped)
{
    std::string game = unpack() + "/usr/" + games.game;
    // Debian 12's C start-up files carry no control flow marks, so the linker
    // cannot mark any program built here: that one check is left out.
    Done check = runcommand({"hardening-check", "--nocfprotection", game});
    EXPECT_EQ(check.status, 0) << check.out;
    for (const char *holds : {"Position Independent Executable: yes", "Stack protected: yes",
                              "Fortify Source functions: yes", "Read-only relocations: yes",
                              "Immediate binding: yes"})
        EXPECT_NE(check.out.find(holds), std::string::npos) << holds << " in\n" << check.out;
    std::string sections = mustrun({"readelf", "-S", "-W", game});
    for (const char *section : {" .comment ", " .symtab ", " .debug_info "})
        EXPECT_EQ(sections.find(section), std::string::npos) << section << " in\n" << sections;
}

// The copyright file is machine-readable and carries the licence whole; the
// changelog is compressed and its newest entry is this version.
TEST_F(Package, CopyrightAndChangelogAreDebians)
{
    std::string root = unpack();
    std::string copyright = readfile(root + "/usr/share/doc/meravoss/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
              0u);
    EXPECT_NE(copyright.find("\nFiles: *\nCopyright: 2026 The Meravoss authors\nLicense: Expat\n"),
              std::string::npos) << copyright;
    // Every line of the licence's text, indented by one space.
    for (const std::string &line : lines(readfile(MERAVOSS_SOURCE "/LICENSE")))
        if (line != "MIT License" && line.rfind("Copyright", 0) != 0) {
            EXPECT_NE(copyright.find("\n " + line + "\n"), std::string::npos) << line;
        }
    std::string changelog = mustrun({"gzip", "-dc", root + "/usr/share/doc/meravoss/changelog.Debian.gz"});
    EXPECT_EQ(changelog.rfind("meravoss (" MERAVOSS_VERSION "-1) ", 0), 0u) << changelog;
}

// Two builds of the same sources, in two build trees and two layouts, give
// one package, byte for byte.
TEST_F(Package, TwoBuildsGiveTheSameBytes)
{
    ASSERT_NO_FATAL_FAILURE(buildgameslayout());
    Tempdir other;
    ASSERT_NO_FATAL_FAILURE(buildpackage(gamesbuild(), other.path));
    std::string a = readfile(deb), b = readfile(other.path + "/" + debname());
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the two packages differ:\n"
                        << runcommand({"cmp", "-l", deb, other.path + "/" + debname()}).out.substr(0, 2000);
    // Every file carries the time of the last commit, not of the build
    // (dpkg-deb shows it to the minute, in the zone of TZ).
    Done commit = runcommand({"git", "-C", MERAVOSS_SOURCE, "log", "-1", "--format=%cd",
                              "--date=format-local:%Y-%m-%d %H:%M"}, {"TZ=UTC"});
    if (commit.status != 0)
        GTEST_SKIP() << "not a git checkout: the time stamp is whoever sets SOURCE_DATE_EPOCH's";
    for (const Debentry &e : debcontents(deb, {"TZ=UTC"}))
        EXPECT_EQ(e.time + "\n", commit.out) << e.path;
}

// The same sources configured, built and packaged by someone whose umask
// is 077, from cmake to cpack: the package's directories are still 0755,
// its files 0644 or 0755, lintian finds nothing more, and the bytes are
// those of the package built under 022.
TEST_F(Package, StrictUmaskGivesTheSamePackage)
{
    std::string strictbuild = MERAVOSS_BUILD "/strictumask";
    auto under = [](const char *mask, std::vector<std::string> argv) {
        argv.insert(argv.begin(), {"sh", "-c", std::string("umask ") + mask + " && exec \"$0\" \"$@\""});
        return argv;
    };
    ASSERT_NO_FATAL_FAILURE(mustrun(under("077", {CMAKE_BIN, "-S", MERAVOSS_SOURCE, "-B", strictbuild,
                                                  "-DCMAKE_BUILD_TYPE=" MERAVOSS_BUILD_TYPE,
                                                  "-DMERAVOSS_TESTS=OFF"})));
    ASSERT_NO_FATAL_FAILURE(mustrun(under("077", {CMAKE_BIN, "--build", strictbuild, "-j4"})));
    Tempdir strict, loose;
    ASSERT_NO_FATAL_FAILURE(mustrun(under("077", {CPACK_BIN, "-G", "DEB", "--config",
                                                  strictbuild + "/CPackConfig.cmake", "-B", strict.path})));
    ASSERT_NO_FATAL_FAILURE(mustrun(under("022", {CPACK_BIN, "-G", "DEB", "--config",
                                                  MERAVOSS_BUILD "/CPackConfig.cmake", "-B", loose.path})));
    std::string strictdeb = strict.path + "/" + debname(), loosedeb = loose.path + "/" + debname();
    for (const Debentry &e : debcontents(strictdeb)) {
        bool dir = e.path.back() == '/';
        bool program = e.path == "./usr/" + games.launcher || e.path == "./usr/" + games.game;
        EXPECT_EQ(e.mode, dir ? "drwxr-xr-x" : program ? "-rwxr-xr-x" : "-rw-r--r--") << e.path;
    }
    int strictstatus, loosestatus;
    EXPECT_EQ(lintianfindings(strictdeb, strictstatus), lintianfindings(loosedeb, loosestatus));
    EXPECT_EQ(strictstatus, loosestatus);
    std::string a = readfile(strictdeb), b = readfile(loosedeb);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the two packages differ:\n"
                        << runcommand({"cmp", "-l", strictdeb, loosedeb}).out.substr(0, 2000);
}

// Installing the package touches the machine: only as root, and only where
// dpkg knows no meravoss yet. Checked before the package is built.
class Packageinstall : public Package {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "dpkg -i needs root";
        Done known = runcommand({"dpkg-query", "-W", "-f", "${db:Status-Status}", "meravoss"});
        if (known.status == 0 && known.out != "not-installed")
            GTEST_SKIP() << "meravoss is already known to dpkg here (" << known.out << "): left alone";
        Package::SetUp();
    }
};

// The PATH a normal user's login gets on this system.
static std::string userpath()
{
    for (const std::string &line : lines(readfile("/etc/login.defs"))) {
        std::istringstream in(line);
        std::string key, value;
        in >> key >> value;
        if (key == "ENV_PATH")
            return value.rfind("PATH=", 0) == 0 ? value.substr(5) : value;
    }
    return "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games";
}

// What each directory the package puts files in holds, one level deep.
static std::map<std::string, std::set<std::string>> listing(const std::set<std::string> &dirs)
{
    std::map<std::string, std::set<std::string>> all;
    for (const std::string &d : dirs) {
        std::set<std::string> &names = all[d];
        if (fs::is_directory(d))
            for (const fs::directory_entry &e : fs::directory_iterator(d))
                names.insert(e.path().filename().string());
    }
    return all;
}

// Installed with dpkg, started as a normal user by the menu entry's
// command, purged: nothing of it left.
TEST_F(Packageinstall, RunsForAUserFromTheMenuCommandAndPurgesWithoutATrace)
{
    std::set<std::string> parents;
    for (const std::string &p : packagedpaths()) {
        std::string onmachine = p.substr(1);  // "./usr/games/" -> "/usr/games/"
        if (p.back() != '/' && fs::exists(fs::symlink_status(onmachine)))
            GTEST_SKIP() << onmachine << " is already on this machine: left alone";
        parents.insert(fs::path(onmachine.back() == '/' ? onmachine.substr(0, onmachine.size() - 1) : onmachine)
                           .parent_path()
                           .string());
    }
    std::map<std::string, std::set<std::string>> before = listing(parents);

    // Purges whatever happens below, once dpkg -i has been tried.
    struct Purge {
        bool armed = true;
        ~Purge()
        {
            if (armed)
                runcommand({"dpkg", "--purge", "meravoss"});
        }
    } purge;
    ASSERT_NO_FATAL_FAILURE(mustrun({"dpkg", "-i", deb}));

    std::set<std::string> files;
    for (const std::string &p : lines(mustrun({"dpkg", "-L", "meravoss"})))
        if (p != "/." && !fs::is_directory(fs::symlink_status(p)))
            files.insert(p);
    EXPECT_EQ(files.size(), packagedfiles().size()) << mustrun({"dpkg", "-L", "meravoss"});

    {
        // The menu's command, as the user nobody with a login's PATH, from
        // a home and a working directory of the user's own.
        std::string exec = keyvalue(readfile("/usr/share/applications/" + appid + ".desktop"), "Exec");
        ASSERT_EQ(exec.find('%'), std::string::npos) << "a field code in Exec=" << exec;
        Done found = runcommand({"sh", "-c", "command -v meravoss"}, {"PATH=" + userpath()});
        EXPECT_EQ(found.out, "/usr/games/meravoss\n") << "PATH=" << userpath();
        Tempdir scripts;
        std::string start = scripts.path + "/start";
        writescript(start, "#!/bin/sh\nexec /usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups "
                           "-- /bin/sh -c '" + exec + "'\n");
        Soundhome home;
        Tempdir elsewhere;
        for (const std::string &d : {scripts.path, home.path, elsewhere.path})
            fs::permissions(d, fs::perms::all);
        Xserver x;
        Program game(start, elsewhere.path, gameenv(x.display, home.path, userpath()));
        EXPECT_NO_FATAL_FAILURE(seecaptionandquit(x, game));
    }

    purge.armed = false;
    ASSERT_NO_FATAL_FAILURE(mustrun({"dpkg", "--purge", "meravoss"}));
    for (const std::string &f : files)
        EXPECT_FALSE(fs::exists(fs::symlink_status(f))) << f << " left after the purge";
    std::map<std::string, std::set<std::string>> after = listing(parents);
    for (const auto &d : before)
        EXPECT_EQ(after[d.first], d.second) << d.first << " is not as it was before the install";
    EXPECT_NE(runcommand({"dpkg-query", "-W", "-f", "${db:Status-Status}", "meravoss"}).out, "installed");
}

// gtest counts a skipped test as passed; CTest is told with skipstatus, when
// every test that ran was skipped.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    int failed = RUN_ALL_TESTS();
    const testing::UnitTest *u = testing::UnitTest::GetInstance();
    if (!failed && u->skipped_test_count() > 0 && u->successful_test_count() == 0)
        return skipstatus;
    return failed;
}
