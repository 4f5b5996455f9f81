// SPDX-License-Identifier: MIT
// The settings file: its text both ways, where it lives, what a damaged one
// gives, and that it is written whole or not at all.
#include "settings.h"
#include "input.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Settings are checked first as text in memory, with parsesettings and settingstext, then as
// files, with readsettings and writesettings. The file tests work in the fresh directory that
// Settingsdir makes, putting files there with spill and looking at them with slurp, and the path
// test changes the environment through Envvar. Most checks come in pairs: the settings returned,
// compared whole, and the message handed back, which must be empty on success and otherwise match
// word for word.
static std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The unnamed stream closes at the end of the statement, so the text
// is there for the next call to read.
static void spill(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A directory of the test's own, removed afterwards.
class Settingsdir : public testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        // mkdtemp writes the real name over the X's, so the array must be writable, and dir is
        // copied from it afterwards.
        char name[] = "/tmp/settingstest.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    // Takes whatever a test left behind: directories, a FIFO, or a link to itself, which is
    // removed as a link and not followed.
    void TearDown() override { fs::remove_all(dir); }
};

// Starts from the defaults, so a case names just what differs from them. The parameter is a plain
// function pointer, so the lambdas passed here cannot capture anything.
static Settings changed(void (*change)(Settings &))
{
    Settings s;
    change(s);
    return s;
}

struct Parsecase {
    const char *what;
    const char *text;
    // The full settings and not one field, so a key that also disturbed another setting would fail
    // its case.
    Settings want;
};

TEST(Settingstext, EachKeyIsReadAndTheRestKeepTheirDefaults)
{
    // Spaces and tabs around key and value, a carriage return before the newline and a missing
    // last newline make no difference. Full screen is the default, so that case shows that the
    // word is accepted, not that it changes something.
    const Parsecase cases[] = {
        {"empty", "", Settings()},
        {"comments and blank lines", "# mine\n\n   \n#screen = window\n", Settings()},
        {"window", "screen = window\n", changed([](Settings &s) { s.window = true; })},
        {"full screen", "screen=fullscreen", Settings()},
        {"volume 0, no newline at the end", "volume = 0", changed([](Settings &s) { s.volume = 0; })},
        {"volume 7 with spaces and tabs", "  volume\t=  7  \n", changed([](Settings &s) { s.volume = 7; })},
        {"mute on", "mute = on\r\n", changed([](Settings &s) { s.mute = true; })},
        {"held count on", "held-count = on\n", changed([](Settings &s) { s.showheld = true; })},
        {"buttons", "button-go = 1\nbutton-pause = 9\nbutton-quit = 31\n", changed([](Settings &s) {
             s.buttons[gobutton] = 1;
             s.buttons[pausebutton] = 9;
             s.buttons[quitbutton] = 31;
         })},
        {"a later line wins", "volume = 3\nvolume = 4\n", changed([](Settings &s) { s.volume = 4; })},
    };
    for (const Parsecase &c : cases) {
        // Filled beforehand, so the check for an empty fault passes only if parsesettings clears
        // it itself.
        std::string fault = "not cleared";
        EXPECT_TRUE(parsesettings(c.text, fault) == c.want) << c.what;
        EXPECT_EQ(fault, "") << c.what;
    }
}

struct Faultcase {
    std::string text;
    const char *fault;
};

TEST(Settingstext, AnythingElseGivesTheDefaultsAndSaysWhichLine)
{
    // Every case sets something first, on lines 1 and 2, which must not survive.
    const std::string first = "volume = 2\nmute = on\n";
    const Faultcase cases[] = {
        {"volume = 11\n", "line 3: volume cannot be 11"},
        {"volume = -1\n", "line 3: volume cannot be -1"},
        {"screen = window\nvolume = 5x\n", "line 4: volume cannot be 5x"},
        {"volume = 00007\n", "line 3: volume cannot be 00007"},
        {"volume =\n", "line 3: volume cannot be empty"},
        {"screen = big\n", "line 3: screen cannot be big"},
        {"mute = yes\n", "line 3: mute cannot be yes"},
        {"held-count = 1\n", "line 3: held-count cannot be 1"},
        {"button-go = 32\n", "line 3: button-go cannot be 32"},
        {"\n\nloudness = 3\n", "line 5: no setting is called loudness"},
        {"= 3\n", "line 3: no setting is called (nothing)"},
        {"volume 3\n", "line 3 is not key = value"},
        {std::string("vol\0ume = 3\n", 12), "line 3 is not key = value"},
        {"\x89PNG\r\n\x1a\n", "line 3 is not key = value"},
    };
    for (const Faultcase &c : cases) {
        std::string fault;
        // One bad line discards the good ones as well: the volume 2 and the mute set by first must
        // be back at their defaults.
        EXPECT_TRUE(parsesettings(first + c.text, fault) == Settings()) << c.text;
        EXPECT_EQ(fault, c.fault) << c.text;
    }
}

TEST(Settingstext, WhatIsWrittenReadsBackTheSame)
{
    Settings s;
    for (int window = 0; window < 2; window++)
        for (int volume = 0; volume <= loudest; volume += 5)
            for (int flags = 0; flags < 4; flags++) {
                s.window = window;
                s.volume = volume;
                // The two low bits of flags give the four pairings of mute and showheld; flags 2,
                // for one, is sound on and held count shown.
                s.mute = flags & 1;
                s.showheld = flags & 2;
                // The volume doubles as a button number, so the buttons vary as well. The quit
                // button counts down from the top: with 32 buttons, volumes 0, 5 and 10 give 31,
                // 26 and 21.
                s.buttons[gobutton] = volume;
                s.buttons[quitbutton] = padbuttons - 1 - volume;
                std::string fault;
                EXPECT_TRUE(parsesettings(settingstext(s), fault) == s) << settingstext(s);
                EXPECT_EQ(fault, "");
            }
}

TEST(Settingstext, DefaultsAreFullScreenLoudestSoundOnAndTheUsualPad)
{
    Settings s;
    EXPECT_FALSE(s.window);
    // A plain number and not loudest, so that a change to that constant shows up here.
    EXPECT_EQ(s.volume, 10);
    EXPECT_FALSE(s.mute);
    EXPECT_FALSE(s.showheld);
    // A is button 0, Back 6, Start 7 on the usual Linux pad.
    EXPECT_EQ(s.buttons[gobutton], 0);
    EXPECT_EQ(s.buttons[pausebutton], 7);
    EXPECT_EQ(s.buttons[quitbutton], 6);
    // The table is indexed by the same names as the buttons array, so an entry out of order would
    // make a button do another's work.
    EXPECT_EQ(buttontable[gobutton].bit, inspace);
    EXPECT_EQ(buttontable[pausebutton].bit, inpause);
    EXPECT_EQ(buttontable[quitbutton].bit, inquit);
}

// Sets (or, given null, unsets) an environment variable for one test.
struct Envvar {
    std::string name;
    // Tells a variable that was unset from one set to nothing; was is empty for both, and they
    // must be restored differently.
    bool had;
    std::string was;
    Envvar(const char *n, const char *value) : name(n)
    {
        const char *v = getenv(n);
        had = v;
        // Copied before setenv or unsetenv runs, since either may spoil the string getenv points
        // to.
        was = v ? v : "";
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    // Runs however the scope is left, so a changed HOME does not leak into later tests.
    ~Envvar()
    {
        if (had)
            setenv(name.c_str(), was.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

struct Pathcase {
    // Null means unset and "" means set but empty; both are tried for each variable.
    const char *xdg, *home;
    const char *path;
};

TEST(Settingsplace, XdgConfigHomeThenHomeThenNowhere)
{
    // XDG_CONFIG_HOME counts only as an absolute path; empty or relative, it is passed over for
    // .config under HOME. With "relative" and no HOME both steps fall through, and the path is
    // empty.
    const Pathcase cases[] = {
        {"/x/conf", "/h", "/x/conf/meravoss/settings"},
        {nullptr, "/h", "/h/.config/meravoss/settings"},
        {"", "/h", "/h/.config/meravoss/settings"},
        {"relative/conf", "/h", "/h/.config/meravoss/settings"},
        {"/x/conf", nullptr, "/x/conf/meravoss/settings"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"relative", nullptr, ""},
    };
    for (const Pathcase &c : cases) {
        // Made anew for each case and undone at the end of it, so settingspath has to look at the
        // environment at every call.
        Envvar x("XDG_CONFIG_HOME", c.xdg), h("HOME", c.home);
        // Streaming a null char pointer is undefined, hence the words in its place.
        EXPECT_EQ(settingspath(), c.path) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(Settingsdir, MissingFileGivesTheDefaultsSilently)
{
    // A missing file and a missing directory above it are treated alike, and reading must create
    // neither.
    for (std::string path : {dir + "/settings", dir + "/no/such/dir/settings"}) {
        std::string complaint = "not cleared";
        EXPECT_TRUE(readsettings(path, complaint) == Settings()) << path;
        EXPECT_EQ(complaint, "") << path;
        EXPECT_FALSE(fs::exists(path)) << path;
    }
}

struct Badfile {
    const char *what;
    std::string text;
    const char *said;             // the complaint after the path
};

TEST_F(Settingsdir, DamagedFileGivesTheDefaultsOneLineAndIsLeftAlone)
{
    // The oversized text is 16 bytes over the limit and otherwise valid, a setting and then one
    // long comment, so its size alone is what refuses it.
    const Badfile cases[] = {
        {"garbled", "screen = window\nthis is not a setting\n", "is garbled (line 2 is not key = value)"},
        {"out of range", "volume = 12\n", "is garbled (line 1: volume cannot be 12)"},
        {"oversized", "screen = window\n" + std::string(settingsmost, '#'), "is larger than 4096 bytes"},
        {"binary", std::string("\0\1\2\3", 4), "is garbled (line 1 is not key = value)"},
    };
    for (const Badfile &c : cases) {
        std::string path = dir + "/settings";
        spill(path, c.text);
        std::string complaint;
        EXPECT_TRUE(readsettings(path, complaint) == Settings()) << c.what;
        EXPECT_EQ(complaint, "meravoss: the settings file " + path + " " + c.said + "; using the defaults")
            << c.what;
        EXPECT_EQ(complaint.find('\n'), std::string::npos) << c.what;
        // The damaged file must keep its bytes, so that its owner can still mend it.
        EXPECT_EQ(slurp(path), c.text) << c.what;
    }
}

TEST_F(Settingsdir, AFileOfExactlyTheMostBytesIsRead)
{
    std::string text = "volume = 3\n";
    // The setting takes 11 bytes and the last newline one, so at a limit of 4096 the comment is
    // 4084 signs long. One byte more would be refused.
    text += std::string(settingsmost - text.size() - 1, '#') + "\n";
    ASSERT_EQ(long(text.size()), settingsmost);
    spill(dir + "/settings", text);
    std::string complaint;
    EXPECT_EQ(readsettings(dir + "/settings", complaint).volume, 3);
    EXPECT_EQ(complaint, "");
}

TEST_F(Settingsdir, SomethingThatIsNotAFileGivesTheDefaultsAndOneLine)
{
    std::string asdir = dir + "/adir", fifo = dir + "/afifo";
    fs::create_directory(asdir);
    // Opening a FIFO to read normally waits for a writer, and there is none here, so a reader that
    // opened it like a plain file would hang this test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &path : {asdir, fifo}) {
        std::string complaint;
        EXPECT_TRUE(readsettings(path, complaint) == Settings()) << path;
        EXPECT_EQ(complaint, "meravoss: the settings file " + path + " is not a plain file; using the defaults");
    }
}

TEST_F(Settingsdir, UnreadableFileGivesTheDefaultsAndOneLine)
{
    // A link to itself cannot be opened by anyone, root too.
    std::string loop = dir + "/settings";
    // Target and link are the same path, so following it never ends and the system gives up with
    // an error.
    fs::create_symlink(loop, loop);
    std::string complaint;
    EXPECT_TRUE(readsettings(loop, complaint) == Settings());
    EXPECT_EQ(complaint, "meravoss: the settings file " + loop +
                             " cannot be read (Too many levels of symbolic links); using the defaults");
    if (geteuid() == 0)
        return;    // root reads a file of mode 0 too
    std::string closed = dir + "/closed";
    spill(closed, "volume = 3\n");
    // Done after the text is written, as the mode would stop that too. Cleaning up still works,
    // since removing a file needs rights on its directory, not on the file.
    chmod(closed.c_str(), 0);
    EXPECT_TRUE(readsettings(closed, complaint) == Settings());
    EXPECT_EQ(complaint, "meravoss: the settings file " + closed +
                             " cannot be read (Permission denied); using the defaults");
}

TEST_F(Settingsdir, WritingMakesTheDirectoriesAndLeavesOnlyTheFile)
{
    // Neither conf nor meravoss exists yet, so two levels have to be made.
    std::string path = dir + "/conf/meravoss/settings";
    Settings s;
    s.window = true;
    s.volume = 4;
    std::string complaint = "not cleared";
    ASSERT_TRUE(writesettings(path, s, complaint));
    EXPECT_EQ(complaint, "");
    EXPECT_EQ(slurp(path), settingstext(s));
    // The whole directory is listed, so a temporary file left beside the settings would show.
    std::vector<std::string> names;
    for (const fs::directory_entry &e : fs::directory_iterator(dir + "/conf/meravoss"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings"});
    EXPECT_TRUE(readsettings(path, complaint) == s);
}

TEST_F(Settingsdir, WritingReplacesTheFileInOneStep)
{
    // A reader that holds the old file open still reads it whole: the new
    // one is a new file renamed over the old name, not the old one rewritten.
    std::string path = dir + "/settings";
    spill(path, "garbled\n");
    // Opened before the write and read after it. Had the file been rewritten in place, this stream
    // would find the new text or a cut one.
    std::ifstream old(path);
    Settings s;
    s.mute = true;
    std::string complaint;
    ASSERT_TRUE(writesettings(path, s, complaint));
    std::stringstream was;
    was << old.rdbuf();
    EXPECT_EQ(was.str(), "garbled\n");
    EXPECT_EQ(slurp(path), settingstext(s));
}

TEST_F(Settingsdir, AFileThatCannotBeWrittenIsSaidAndLeavesNothing)
{
    // A plain file where the directory should be: no one can write under it.
    spill(dir + "/meravoss", "in the way\n");
    std::string path = dir + "/meravoss/settings", complaint;
    EXPECT_FALSE(writesettings(path, Settings(), complaint));
    EXPECT_EQ(complaint, "meravoss: the settings cannot be saved in " + path + " (Not a directory)");
    // What stood in the way must not be removed or overwritten to make room for the directory.
    EXPECT_EQ(slurp(dir + "/meravoss"), "in the way\n");
    // That file is the single entry, so the failed attempt left no temporary file next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}
