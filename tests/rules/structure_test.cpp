// SPDX-License-Identifier: MIT
// The game's files read as text, by the script that draws them
// (tools/callgraph.sh): the rules include nothing but their own headers and
// the standard library and call nothing of the library's; the drawing
// includes no machine header; no screen's file calls a function of another
// screen's, in the rules or in the drawing; and the rules' files call one
// another without a circle, the ticker standing above them all. A small
// tree with one fault planted at a time shows each check finding it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One line of the script's: include FILE HEADER, call FILE TOFILE NAME, or
// use FILE NAME FOLLOWER.
using Words = std::vector<std::string>;

// Runs the script in one mode over the tree at src and gives its output back as words, one Words
// for each line. The path goes to the shell between single quotes, so it may hold spaces but no
// single quote.
std::vector<Words> script(const std::string &mode, const std::string &src)
{
    // 2>&1 puts the script's error text into the same output, so that the exit check below can
    // print it as its message.
    std::string command = "bash '" CALLGRAPH "' " + mode + " '" + src + "' 2>&1";
    FILE *p = popen(command.c_str(), "r");
    EXPECT_NE(p, nullptr);
    std::string out;
    if (p) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, p)) > 0)
            out.append(chunk, n);
        // pclose gives the exit status and is 0 only when the script ended well; without this
        // check a script that broke off halfway would look like a tree with few faults.
        EXPECT_EQ(pclose(p), 0) << out;
    }
    std::vector<Words> lines;
    std::istringstream in(out);
    // Words are split at white space alone. The checks index w[1] to w[3] without asking for the
    // size, so each line has to carry all the words of its form.
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Words w;
        for (std::string word; words >> word;)
            w.push_back(word);
        lines.push_back(w);
    }
    return lines;
}

// One tree as the script sees it, read completely when it is made: the folder may be gone
// afterwards. In edges w[0] tells include from call, w[1] is the file and w[2] its target, with
// the function in w[3] for a call; in uses w[2] is the name and w[3] what follows it.
struct Tree {
    std::vector<Words> edges, uses;
    explicit Tree(const std::string &src) : edges(script("--edges", src)), uses(script("--uses", src)) {}
};

bool in(const std::string &file, const char *folder)
{
    // rfind from position 0 can match only at the start, and the slash keeps a longer folder name
    // out: "rules/game.h" is in "rules", "rulesets/game.h" is not, and neither is "<allegro.h>".
    return file.rfind(std::string(folder) + "/", 0) == 0;
}

// The C++17 standard library's headers, the C ones in their <cname> form.
const std::set<std::string> standard = {
    "algorithm", "any", "array", "atomic", "bitset", "cassert", "cctype", "cerrno", "cfenv", "cfloat",
    "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "complex", "condition_variable",
    "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime",
    "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "filesystem", "forward_list",
    "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream",
    "istream", "iterator", "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new",
    "numeric", "optional", "ostream", "queue", "random", "ratio", "regex", "scoped_allocator", "set",
    "shared_mutex", "sstream", "stack", "stdexcept", "streambuf", "string", "string_view",
    "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map",
    "unordered_set", "utility", "valarray", "variant", "vector"};

// The library's functions, from its headers' declarations, and the names
// the game calls elsewhere (so that the list is never empty).
const std::set<std::string> &libraryfunctions()
{
    static std::set<std::string> names;
    // The headers are read once in a process; each planted case asks for the names again and gets
    // the same set.
    if (!names.empty())
        return names;
    names = {
        "blit", "masked_blit", "draw_sprite", "stretch_blit", "textout_ex", "textprintf_ex", "text_length",
        "putpixel", "getpixel", "line", "rectfill", "clear_to_color", "clear_bitmap", "makecol", "getr",
        "create_bitmap", "destroy_bitmap", "load_bmp", "play_sample", "stop_sample", "adjust_sample",
        "readkey", "keypressed", "poll_keyboard", "poll_joystick", "install_timer", "install_int_ex", "rest",
        "vsync", "set_gfx_mode", "allegro_init"};
    // AL_FUNC(type, name, args), and AL_INLINE, AL_PRINTFUNC and their
    // deprecated forms alike: the name after the first comma.
    const std::set<std::string> macros = {"AL_FUNC", "AL_INLINE", "AL_PRINTFUNC", "AL_FUNC_DEPRECATED",
                                          "AL_INLINE_DEPRECATED"};
    // A missing folder throws here and so fails the test that asked, instead of leaving just the
    // short list above.
    for (const auto &entry : fs::recursive_directory_iterator(ALLEGROHEADERS)) {
        if (entry.path().extension() != ".h")
            continue;
        std::ifstream f(entry.path());
        for (std::string line; std::getline(f, line);) {
            // Only a declaration with its macro, type and name on one line is seen. For
            // "AL_FUNC(void, blit, ..." open is 7, comma 12, from 14 and to 18, which gives
            // "blit".
            size_t open = line.find('('), comma = line.find(',', open);
            if (open == std::string::npos || comma == std::string::npos)
                continue;
            std::string macro = line.substr(0, open);
            // Trimming copes with a blank macro too: the first erase empties it, and in the second
            // npos + 1 is 0, which erases nothing more.
            macro.erase(0, macro.find_first_not_of(" \t"));
            macro.erase(macro.find_last_not_of(" \t") + 1);
            size_t from = line.find_first_not_of(" \t", comma + 1);
            size_t to = line.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_", from);
            // When the second argument does not start like a name, to equals from and nothing is
            // added. A name that runs to the end of the line has to at npos, and substr then takes
            // the rest.
            if (macros.count(macro) && from != std::string::npos && to > from)
                names.insert(line.substr(from, to - from));
        }
    }
    return names;
}

// The library's variables: any use of them is a fault in the rules.
const std::set<std::string> libraryvariables = {"key", "key_shifts", "joy", "num_joysticks", "font",
                                                "mouse_x", "mouse_y", "mouse_b"};

// The same four names stand for a screen in rules/ and in draw/. A new screen has to be added
// here, or its calls to the others go unnoticed.
const char *const screens[] = {"intro.cpp", "worldmap.cpp", "city.cpp", "story.cpp"};

bool screenfile(const std::string &file, const char *folder)
{
    for (const char *s : screens)
        if (file == std::string(folder) + "/" + s)
            return true;
    return false;
}

// Each check says what it finds wrong, one line a fault.
using Faults = std::vector<std::string>;

// Goes through the include lines of files under rules/, headers as well as sources, so a header
// that brings in something foreign is named itself rather than the files that include it.
Faults rulesincludes(const Tree &t)
{
    Faults faults;
    for (const Words &w : t.edges) {
        if (w[0] != "include" || !in(w[1], "rules"))
            continue;
        const std::string &h = w[2];
        bool ours = in(h, "rules");
        // The brackets are cut off before the lookup: "<cstdint>" becomes "cstdint" and is found,
        // "<unistd.h>" becomes "unistd.h" and is not. A path such as draw/draw.h fails at the
        // first character.
        bool std = h.front() == '<' && standard.count(h.substr(1, h.size() - 2));
        if (!ours && !std)
            faults.push_back(w[1] + " includes " + h);
    }
    return faults;
}

Faults librarycalls(const Tree &t, const std::set<std::string> &functions)
{
    Faults faults;
    for (const Words &w : t.uses) {
        if (!in(w[1], "rules"))
            continue;
        // A function's name counts only with "(" after it, because names like line or rest are
        // also ordinary variable names; a library variable counts whatever follows. The follower
        // goes into the message unless it is "-", so key[3] is reported as "key[".
        if ((w[3] == "(" && functions.count(w[2])) || libraryvariables.count(w[2]))
            faults.push_back(w[1] + " uses the library's " + w[2] + (w[3] == "-" ? "" : w[3]));
    }
    return faults;
}

// Looks at direct includes only. A machine header reached through a rules header is a fault of
// that header, which rulesincludes reports. <allegro.h> passes, since it is no path under
// machine/.
Faults drawincludes(const Tree &t)
{
    Faults faults;
    for (const Words &w : t.edges)
        if (w[0] == "include" && in(w[1], "draw") && in(w[2], "machine"))
            faults.push_back(w[1] + " includes " + w[2]);
    return faults;
}

// Both files must be screens of the same folder. A call from a screen to itself would match as
// well, so this relies on the script leaving out calls within one file: worldmap.cpp in the small
// tree makes one, and the case "none" expects no fault.
Faults screencalls(const Tree &t)
{
    Faults faults;
    for (const Words &w : t.edges)
        if (w[0] == "call")
            for (const char *folder : {"rules", "draw"})
                if (screenfile(w[1], folder) && screenfile(w[2], folder))
                    faults.push_back(w[1] + " calls " + w[2] + " (" + w[3] + ")");
    return faults;
}

// Nothing calls into the ticker from the rules, and nothing else changes
// screen either.
Faults tickercalls(const Tree &t)
{
    Faults faults;
    for (const Words &w : t.edges)
        if (w[0] == "call" && in(w[1], "rules") && w[2] == "rules/ticker.cpp")
            faults.push_back(w[1] + " calls the ticker (" + w[3] + ")");
    // Outside the rules tick may be called, as machine/main.cpp does, so there only the name
    // changescreen is a fault. Inside the rules a call of it already shows above as an edge to the
    // ticker.
    for (const Words &w : t.uses)
        if (w[2] == "changescreen" && !in(w[1], "rules"))
            faults.push_back(w[1] + " changes screen");
    return faults;
}

// A circle of calls among the rules' files, as the files on it, or nothing.
Faults rulescircle(const Tree &t)
{
    // Who calls whom, with files and callees both sorted by name. The search therefore takes the
    // same way each time, and the planted cases can expect one exact circle.
    std::map<std::string, std::set<std::string>> calls;
    for (const Words &w : t.edges)
        if (w[0] == "call" && in(w[1], "rules") && in(w[2], "rules"))
            calls[w[1]].insert(w[2]);
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    Faults found;
    // Depth first: follows f's calls and returns true as soon as a circle is found, which ends the
    // whole search, so at most one is reported. It is a std::function so that the lambda can call
    // itself by name.
    std::function<bool(const std::string &)> visit = [&](const std::string &f) {
        state[f] = 1;
        path.push_back(f);
        // For a file that calls nothing, calls[f] adds an empty entry while the loop below is
        // walking the same map; std::map keeps its iterators valid through that.
        for (const std::string &to : calls[f]) {
            if (state[to] == 1) {
                std::string circle;
                // Printing starts at the file that was met again, not at the start of the path.
                // With the ticker called from game.cpp the path is flight, game, ticker, story,
                // and story calls game: the circle begins at game, and flight, which merely leads
                // there, is left out.
                for (auto p = std::find(path.begin(), path.end(), to); p != path.end(); ++p)
                    circle += *p + " -> ";
                found.push_back(circle + to);
                return true;
            }
            if (!state[to] && visit(to))
                return true;
        }
        path.pop_back();
        // Done means that no circle can be reached from f, so a file with several callers is
        // walked only once.
        state[f] = 2;
        return false;
    };
    for (const auto &c : calls)
        if (!state[c.first] && visit(c.first))
            break;
    return found;
}

// Comparing this text with "" rather than testing for an empty list makes a failing test print
// each fault. Every fault ends with a newline, the last one too.
std::string joined(const Faults &faults)
{
    std::string s;
    for (const std::string &f : faults)
        s += f + "\n";
    return s;
}

// Compares only as many words as edge has: {"call", A, B} matches whatever function is called, and
// a fourth word asks for that one. A line shorter than edge never matches.
bool hasedge(const Tree &t, const Words &edge)
{
    for (const Words &w : t.edges)
        if (Words(w.begin(), w.begin() + std::min(w.size(), edge.size())) == edge)
            return true;
    return false;
}

}  // namespace

// ---- the game's own files

class Structure : public testing::Test {
protected:
    // The script runs over the game's files once for the whole suite; the tests share the tree and
    // only read it.
    static void SetUpTestSuite() { tree = new Tree(SOURCEDIR); }
    static void TearDownTestSuite() { delete tree; }
    static Tree *tree;
};
Tree *Structure::tree;

// An empty tree has no faults, so the tests below would pass if the script saw nothing. This one
// fails then.
TEST_F(Structure, TheScriptSeesTheFilesIncludesAndCalls)
{
    // What the checks below stand on: the ticker's dispatch, the drawing's,
    // a call across folders and the library's header where it belongs.
    for (const char *screen : {"intro", "worldmap", "city", "story"}) {
        EXPECT_TRUE(hasedge(*tree, {"call", "rules/ticker.cpp", std::string("rules/") + screen + ".cpp"})) << screen;
        EXPECT_TRUE(hasedge(*tree, {"call", "draw/frame.cpp", std::string("draw/") + screen + ".cpp"})) << screen;
    }
    EXPECT_TRUE(hasedge(*tree, {"call", "rules/city.cpp", "rules/jumpers.cpp", "movejumpers"}));
    EXPECT_TRUE(hasedge(*tree, {"call", "machine/main.cpp", "rules/ticker.cpp", "tick"}));
    EXPECT_TRUE(hasedge(*tree, {"include", "rules/story.cpp", "rules/rules.h"}));
    EXPECT_TRUE(hasedge(*tree, {"include", "draw/draw.h", "<allegro.h>"}));
}

TEST_F(Structure, TheRulesIncludeOnlyTheirHeadersAndTheStandardLibrary)
{
    EXPECT_EQ(joined(rulesincludes(*tree)), "");
}

TEST_F(Structure, TheRulesCallNothingOfTheLibrarys)
{
    const std::set<std::string> &functions = libraryfunctions();
    // set_color_depth is not among the names written out in libraryfunctions, so it can only have
    // come from a header.
    EXPECT_TRUE(functions.count("set_color_depth")) << "the library's headers were not read";
    EXPECT_EQ(joined(librarycalls(*tree, functions)), "");
    // The drawing does call them, and the same reading sees it.
    bool drawingcalls = false;
    for (const Words &w : tree->uses)
        drawingcalls = drawingcalls || (w[1] == "draw/city.cpp" && w[2] == "blit" && w[3] == "(");
    EXPECT_TRUE(drawingcalls);
}

TEST_F(Structure, TheDrawingIncludesNoMachineHeader)
{
    EXPECT_EQ(joined(drawincludes(*tree)), "");
}

TEST_F(Structure, NoScreenCallsAnotherScreensFile)
{
    EXPECT_EQ(joined(screencalls(*tree)), "");
}

TEST_F(Structure, TheRulesCallOneAnotherWithoutACircleUnderTheTicker)
{
    EXPECT_EQ(joined(tickercalls(*tree)), "");
    EXPECT_EQ(joined(rulescircle(*tree)), "");
}

// ---- a small tree, with one fault planted at a time

struct Planted {
    // Also names the test and its folder in /tmp, so it must be unique and made of letters, digits
    // and underscores.
    const char *what;
    const char *file;       // replaced in the small tree
    // The whole new file, not an addition: functions that other files call must be in it again, or
    // their edges vanish. Null leaves the small tree as it is.
    const char *text;
    const char *fault;      // what the checks must say, line by line; empty: nothing
};

// Three screens under a ticker, two shared parts and a drawing.
const std::map<std::string, std::string> smalltree = {
    {"rules/rules.h", "#include \"game.h\"\nint updatemap();\nint updatestory();\n"},
    {"rules/game.h", "#include <cstdint>\nstruct Game {};\n"},
    {"rules/ticker.cpp", "#include \"rules.h\"\nvoid changescreen(int step)\n{\n}\n\nvoid tick()\n{\n"
                         "    changescreen(updatemap() + updatestory() + regionat(1, 2));\n}\n"},
    {"rules/worldmap.cpp", "#include \"rules.h\"\nint regionat(int x, int y)\n{\n    return x + y;\n}\n\n"
                           "int updatemap()\n{\n    return flyhero() + regionat(0, 0);\n}\n"},
    {"rules/story.cpp", "#include \"rules.h\"\nint updatestory()\n{\n    return spacepress();\n}\n"},
    {"rules/flight.cpp", "#include \"rules.h\"\nint flyhero()\n{\n    return lengthsq(1, 1);\n}\n"},
    {"rules/game.cpp", "#include \"rules.h\"\n#include <algorithm>\nint lengthsq(int x, int y)\n{\n"
                       "    return x * x + y * y;\n}\n\nint spacepress()\n{\n    return 0;\n}\n"},
    {"draw/draw.h", "#include <allegro.h>\n#include \"game.h\"\n"},
    {"draw/frame.cpp", "#include \"draw.h\"\nvoid drawgame(BITMAP *to)\n{\n    drawworldmap(to);\n"
                       "    drawstory(to);\n}\n"},
    {"draw/worldmap.cpp", "#include \"draw.h\"\nvoid drawworldmap(BITMAP *to)\n{\n"
                          "    blit(worldmap, to, 0, 0, 0, 0, 640, 480);\n}\n"},
    {"draw/story.cpp", "#include \"draw.h\"\nvoid drawstory(BITMAP *to)\n{\n"
                       "    textout_ex(to, font, \"x\", 0, 0, 1, 0);\n}\n"},
    {"machine/machine.h", "#include <allegro.h>\n"},
    {"machine/main.cpp", "#include \"machine.h\"\nint main()\n{\n    tick();\n}\n"},
};

// The cases with an empty fault try the script's reading: a name in a comment or string, a static
// function of the same name and a member must not count as calls of regionat.
const Planted planted[] = {
    {"none", "rules/story.cpp", nullptr, ""},
    {"story_calls_the_map", "rules/story.cpp",
     "#include \"rules.h\"\nint updatestory()\n{\n    return spacepress() + regionat(3, 4);\n}\n",
     "rules/story.cpp calls rules/worldmap.cpp (regionat)"},
    {"a_call_in_comments_and_strings", "rules/story.cpp",
     "#include \"rules.h\"\n// regionat(3, 4) is not called\n/* nor\n   regionat(5, 6) */\n"
     "const char *s = \"regionat(7, 8)\";\nint updatestory()\n{\n    return spacepress();\n}\n",
     ""},
    {"its_own_function_of_that_name", "rules/story.cpp",
     "#include \"rules.h\"\nstatic int regionat(int x, int y)\n{\n    return x - y;\n}\n\n"
     "int updatestory()\n{\n    return spacepress() + regionat(3, 4);\n}\n",
     ""},
    {"a_member_of_that_name", "rules/story.cpp",
     "#include \"rules.h\"\nint updatestory(Game &g)\n{\n    return g.regionat + g.p->regionat;\n}\n", ""},
    {"the_drawing_of_a_screen_calls_another", "draw/story.cpp",
     "#include \"draw.h\"\nvoid drawstory(BITMAP *to)\n{\n    drawworldmap(to);\n}\n",
     "draw/story.cpp calls draw/worldmap.cpp (drawworldmap)"},
    {"a_circle", "rules/game.cpp",
     "#include \"rules.h\"\nint lengthsq(int x, int y)\n{\n    return x * x + y * y + flyhero();\n}\n\n"
     "int spacepress()\n{\n    return 0;\n}\n",
     "rules/flight.cpp -> rules/game.cpp -> rules/flight.cpp"},
    {"a_call_into_the_ticker", "rules/game.cpp",
     "#include \"rules.h\"\nint lengthsq(int x, int y)\n{\n    tick();\n    return x * y;\n}\n\n"
     "int spacepress()\n{\n    return 0;\n}\n",
     // and through it a circle
     "rules/game.cpp calls the ticker (tick)\n"
     "rules/game.cpp -> rules/ticker.cpp -> rules/story.cpp -> rules/game.cpp"},
    {"a_screen_changes_screen", "rules/story.cpp",
     "#include \"rules.h\"\nint updatestory()\n{\n    changescreen(1);\n    return spacepress();\n}\n",
     "rules/story.cpp calls the ticker (changescreen)\n"
     "rules/story.cpp -> rules/ticker.cpp -> rules/story.cpp"},
    {"the_machine_changes_screen", "machine/main.cpp",
     "#include \"machine.h\"\nint main()\n{\n    tick();\n    changescreen(0);\n}\n", "machine/main.cpp changes screen"},
    {"the_librarys_header", "rules/game.h", "#include <allegro.h>\nstruct Game {};\n",
     "rules/game.h includes <allegro.h>"},
    {"a_drawing_header", "rules/rules.h", "#include \"game.h\"\n#include \"draw.h\"\nint updatemap();\n",
     "rules/rules.h includes draw/draw.h"},
    {"a_system_header", "rules/game.cpp", "#include \"rules.h\"\n#include <unistd.h>\nint spacepress()\n{\n"
                                          "    return 0;\n}\nint lengthsq(int x, int y)\n{\n    return x;\n}\n",
     "rules/game.cpp includes <unistd.h>"},
    {"a_blit", "rules/flight.cpp",
     "#include \"rules.h\"\nint flyhero()\n{\n    blit(0, 0, 0, 0, 0, 0, 8, 8);\n    return lengthsq(1, 1);\n}\n",
     "rules/flight.cpp uses the library's blit("},
    {"the_key_table", "rules/flight.cpp",
     "#include \"rules.h\"\nint flyhero()\n{\n    return key[3] + lengthsq(1, 1);\n}\n",
     "rules/flight.cpp uses the library's key["},
    {"a_machine_header_in_the_drawing", "draw/worldmap.cpp",
     "#include \"draw.h\"\n#include \"machine.h\"\nvoid drawworldmap(BITMAP *to)\n{\n}\n",
     "draw/worldmap.cpp includes machine/machine.h"},
};

class Plantedfault : public testing::TestWithParam<Planted> {};

TEST_P(Plantedfault, IsFoundWhereItIsAndNowhereElse)
{
    const Planted &p = GetParam();
    // A copy, so that the next case starts from the tree without this fault.
    std::map<std::string, std::string> files = smalltree;
    // The tree of this process and case alone, gone once it is read.
    std::string dir = "/tmp/structure-" + std::to_string(getpid()) + "-" + p.what;
    // A folder left by an earlier process with the same number could hold files that would be read
    // along with these.
    fs::remove_all(dir);
    if (p.text)
        files[p.file] = p.text;
    for (const auto &f : files) {
        fs::create_directories(fs::path(dir + "/" + f.first).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is fully
        // written before the script reads it.
        std::ofstream(dir + "/" + f.first) << f.second;
    }
    Tree t(dir);
    // Removed before the first ASSERT, which would leave the function and the folder with it.
    fs::remove_all(dir);
    ASSERT_TRUE(hasedge(t, {"call", "rules/ticker.cpp", "rules/worldmap.cpp", "updatemap"}));
    Faults all;
    // All six checks run in each case, so a fault that sets off a wrong check fails too. Their
    // order here is the order of the lines in Planted's fault.
    for (const Faults &f : {rulesincludes(t), librarycalls(t, libraryfunctions()), drawincludes(t),
                            screencalls(t), tickercalls(t), rulescircle(t)})
        all.insert(all.end(), f.begin(), f.end());
    if (*p.fault)
        EXPECT_EQ(joined(all), std::string(p.fault) + "\n");
    else
        EXPECT_EQ(joined(all), "");
}

INSTANTIATE_TEST_SUITE_P(Each, Plantedfault, testing::ValuesIn(planted),
                         [](const testing::TestParamInfo<Planted> &info) { return std::string(info.param.what); });
