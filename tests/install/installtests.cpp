// SPDX-License-Identifier: MIT
// The game as a user gets it: installed under a prefix (with a space in it,
// moved elsewhere, started through a symlink) and as a Debian package, and
// started through its launcher from some other working directory, under an
// Xvfb of its own.
#include "harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

// A test that cannot run on this machine ends with this status (see main).
const int skipstatus = 77;
const int commandwait = 120000;  // ms, for an install, a package build or dpkg

const char *const firstcaption = "Tolvenor presents";
const int captionx = 100, captiony = 16;

// Everything an installation puts under its prefix, directories aside.
static const std::vector<std::string> installedfiles = {
    "bin/meravoss",
    "libexec/meravoss",
    "share/applications/meravoss.desktop",
    "share/icons/hicolor/48x48/apps/meravoss.png",
    "share/man/man6/meravoss.6.gz",
    "share/meravoss/city1.bmp",
    "share/meravoss/city2.bmp",
    "share/meravoss/city3.bmp",
    "share/meravoss/city4.bmp",
    "share/meravoss/city5.bmp",
    "share/meravoss/hero.bmp",
    "share/meravoss/hit.wav",
    "share/meravoss/people.bmp",
    "share/meravoss/select.wav",
    "share/meravoss/wings.wav",
    "share/meravoss/worldmap.bmp",
};
static const std::set<std::string> programs = {"bin/meravoss", "libexec/meravoss"};
static const char *const datafiles[] = {
    "worldmap.bmp", "city1.bmp", "city2.bmp", "city3.bmp", "city4.bmp", "city5.bmp",
    "hero.bmp", "people.bmp", "hit.wav", "wings.wav", "select.wav",
};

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

static void installto(const std::string &prefix, const std::string &destdir = "")
{
    std::vector<std::string> env;
    if (!destdir.empty())
        env.push_back("DESTDIR=" + destdir);
    mustrun({CMAKE_BIN, "--install", MERAVOSS_BUILD, "--prefix", prefix}, env);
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

// Starting the game by name: a script that finds meravoss on its PATH.
struct Bynamescript {
    Tempdir dir;
    std::string path = dir.path + "/start";
    Bynamescript() { writescript(path, "#!/bin/sh\nexec meravoss\n"); }
};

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

// ---- an installation under a prefix with a space in its name

class Installed : public testing::Test {
protected:
    Tempdir root;
    std::string prefix = root.path + "/pre fix";
    Launchertools tools;
    Soundhome home;
    Tempdir elsewhere;          // the working directory the launcher is started from
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(installto(prefix)); }
};

TEST_F(Installed, PutsEachFileInItsPlaceWithItsMode)
{
    EXPECT_EQ(treelist(prefix), withdirectories(installedfiles));
    for (const std::string &rel : withdirectories(installedfiles)) {
        struct stat st;
        ASSERT_EQ(lstat((prefix + "/" + rel).c_str(), &st), 0) << rel;
        int mode = st.st_mode & 07777;
        bool dir = rel.back() == '/';
        EXPECT_EQ(mode, dir || programs.count(rel) ? 0755 : 0644) << rel;
        EXPECT_EQ(S_ISDIR(st.st_mode), dir) << rel << " (no symlinks, no special files)";
    }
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

TEST_F(Installed, LauncherPassesStartupFailuresThrough)
{
    struct Case {
        const char *what;
        bool display;
        const char *moved;      // moved aside under the prefix for this case (null: nothing)
        int status;
        const char *stdoutholds;
        bool gamestarted;       // stdout holds a message of the game's own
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
        EXPECT_NE(game.out().find(c.stdoutholds), std::string::npos) << "stdout: " << game.out();
        EXPECT_EQ(game.out().find("Error") != std::string::npos, c.gamestarted)
            << "stdout: " << game.out() << "\nstderr: " << game.err();
    }
}

TEST_F(Installed, DesktopEntryValidatesAndNamesTheLauncherAndTheIcon)
{
    std::string entry = prefix + "/share/applications/meravoss.desktop";
    // desktop-file-validate prints its errors, warnings and hints; a clean entry prints nothing.
    EXPECT_EQ(mustrun({"desktop-file-validate", entry}), "");

    std::set<std::string> keys;
    for (const std::string &line : lines(readfile(entry)))
        keys.insert(line);
    // The menu starts Exec by name from PATH and finds Icon by name in the
    // icon theme: both names must be what is installed there.
    EXPECT_TRUE(keys.count("Exec=meravoss") && fs::exists(prefix + "/bin/meravoss"));
    EXPECT_TRUE(keys.count("Icon=meravoss") && fs::exists(prefix + "/share/icons/hicolor/48x48/apps/meravoss.png"));
    for (const char *key : {"Type=Application", "Name=Meravoss", "Terminal=false", "Categories=Game;ActionGame;"})
        EXPECT_TRUE(keys.count(key)) << key;

    // The icon sits in the 48x48 directory of the theme: a PNG of that size.
    std::string png = readfile(prefix + "/share/icons/hicolor/48x48/apps/meravoss.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto be32 = [&](int at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
               (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
    };
    EXPECT_EQ(be32(16), 48);
    EXPECT_EQ(be32(20), 48);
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
    for (const char *holds : {"KEYS", "FILES", "EXIT STATUS", "/usr/bin/meravoss", "/usr/libexec/meravoss",
                              "/usr/share/meravoss/", "255"})
        EXPECT_NE(text.out.find(holds), std::string::npos) << holds << " in\n" << text.out;
    EXPECT_EQ(text.out.find('@'), std::string::npos) << "a placeholder left in\n" << text.out;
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

// ---- the Debian package

static std::string architecture()
{
    std::vector<std::string> v = lines(mustrun({"dpkg", "--print-architecture"}));
    return v.empty() ? "" : v[0];
}

// One entry of `dpkg-deb -c`: "drwxr-xr-x root/root 0 2024-01-01 12:00 ./usr/bin/".
struct Debentry {
    std::string mode, owner, path;
};

static std::vector<Debentry> debcontents(const std::string &deb)
{
    std::vector<Debentry> v;
    for (const std::string &line : lines(mustrun({"dpkg-deb", "-c", deb}))) {
        std::istringstream in(line);
        Debentry e;
        std::string size, date, time;
        in >> e.mode >> e.owner >> size >> date >> time;
        std::getline(in >> std::ws, e.path);
        v.push_back(e);
    }
    return v;
}

class Package : public testing::Test {
protected:
    Tempdir dir;
    std::string deb = dir.path + "/meravoss_" MERAVOSS_VERSION "_" + architecture() + ".deb";
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(mustrun({CPACK_BIN, "-G", "DEB", "--config", MERAVOSS_BUILD "/CPackConfig.cmake",
                                         "-B", dir.path}));
        ASSERT_TRUE(fs::exists(deb)) << "no " << deb << " among\n" << mustrun({"ls", dir.path});
    }
    std::string field(const char *name) { return mustrun({"dpkg-deb", "-f", deb, name}); }
};

// Each file of an installation, as the package holds it under /usr.
static std::set<std::string> packagedpaths()
{
    std::set<std::string> all = {"./usr/"};
    for (const std::string &rel : withdirectories(installedfiles))
        all.insert("./usr/" + rel);
    return all;
}

TEST_F(Package, HoldsTheGameUnderUsrAndNothingElse)
{
    std::set<std::string> paths;
    for (const Debentry &e : debcontents(deb)) {
        paths.insert(e.path);
        EXPECT_EQ(e.owner, "root/root") << e.path;
        bool dir = e.path.back() == '/';
        bool program = programs.count(e.path.substr(std::string("./usr/").size()));
        EXPECT_EQ(e.mode, dir ? "drwxr-xr-x" : program ? "-rwxr-xr-x" : "-rw-r--r--") << e.path;
    }
    EXPECT_EQ(paths, packagedpaths());
}

TEST_F(Package, ControlFieldsNameTheGameAndTheRuntimeItNeeds)
{
    const std::pair<const char *, std::string> fields[] = {
        {"Package", "meravoss\n"},
        {"Version", MERAVOSS_VERSION "\n"},
        {"Section", "games\n"},
        {"Architecture", architecture() + "\n"},
    };
    for (const auto &f : fields)
        EXPECT_EQ(field(f.first), f.second) << f.first;
    EXPECT_NE(field("Maintainer").find('@'), std::string::npos);
    EXPECT_GT(lines(field("Description")).size(), 1u) << "a summary and a long description";

    // Depends: "liballegro4.4 (>= 2:4.4.3.1), libc6 (>= 2.34)"; every package
    // it names must be installed here, where the game was built and runs.
    std::set<std::string> names;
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

// Installed with dpkg, started by name from PATH, purged: nothing of it left.
TEST_F(Packageinstall, RunsFromPathAndPurgesWithoutATrace)
{
    std::set<std::string> dirsbefore;
    for (const std::string &p : packagedpaths()) {
        std::string onmachine = p.substr(1);  // "./usr/bin/" -> "/usr/bin/"
        if (p.back() != '/' && fs::exists(fs::symlink_status(onmachine)))
            GTEST_SKIP() << onmachine << " is already on this machine: left alone";
        if (p.back() == '/' && fs::is_directory(onmachine))
            dirsbefore.insert(fs::path(onmachine).parent_path().string());
    }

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

    std::vector<std::string> listed = lines(mustrun({"dpkg", "-L", "meravoss"}));
    std::set<std::string> files, dirs;
    for (const std::string &p : listed) {
        if (p == "/.")
            continue;
        (fs::is_directory(fs::symlink_status(p)) ? dirs : files).insert(p);
    }
    EXPECT_TRUE(files.count("/usr/bin/meravoss"));
    EXPECT_EQ(files.size(), installedfiles.size()) << mustrun({"dpkg", "-L", "meravoss"});

    {
        Bynamescript byname;
        Soundhome home;
        Tempdir elsewhere;
        Xserver x;
        Program game(byname.path, elsewhere.path, gameenv(x.display, home.path, "/usr/bin:/bin"));
        EXPECT_NO_FATAL_FAILURE(seecaptionandquit(x, game));
    }

    purge.armed = false;
    ASSERT_NO_FATAL_FAILURE(mustrun({"dpkg", "--purge", "meravoss"}));
    for (const std::string &f : files)
        EXPECT_FALSE(fs::exists(fs::symlink_status(f))) << f << " left after the purge";
    for (const std::string &d : dirs) {
        if (!dirsbefore.count(d)) {
            EXPECT_FALSE(fs::exists(d)) << d << " left after the purge";
        }
    }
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
