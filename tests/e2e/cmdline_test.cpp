// SPDX-License-Identifier: MIT
// The command line through the real binary with no display at all: what
// each option and each mistake prints, on which stream, and the status,
// each answered within a second. The options that start the game get as
// far as the missing display (status 255), which shows they were taken.
#include "session.h"

#include <gtest/gtest.h>

namespace {

// Each answered within a second.
Ended runwith(const std::vector<std::string> &args)
{
    return nodisplayrun(args, {}, "", 1000);
}

std::string joined(const std::vector<std::string> &args)
{
    std::string s;
    for (const std::string &a : args)
        s += (s.empty() ? "" : " ") + a;
    return s;
}

const std::string tryhelp = "Try 'meravoss --help'.\n";

TEST(Cmdline, HelpListsEveryOptionAndTheKeysOnStandardOutput)
{
    Ended shorter = runwith({"-h"});
    Ended longer = runwith({"--help"});
    EXPECT_EQ(shorter.code, 0);
    EXPECT_EQ(shorter.err, "");
    EXPECT_EQ(shorter.out, longer.out);
    EXPECT_EQ(longer.code, 0);
    EXPECT_EQ(longer.out.rfind("Usage: meravoss [OPTION]...\n", 0), 0u) << longer.out;
    for (const char *line : {"  -h, --help ", "  -V, --version ", "  -w, --window ", "  -f, --fullscreen ",
                             "      --seed N ", "      --record FILE ", "      --replay FILE ",
                             "\nKeys:\n", "\n  Space ", "\n  Arrow keys ", "\n  Escape ", "\n  Alt+F4 "})
        EXPECT_NE(longer.out.find(line), std::string::npos) << "no \"" << line << "\" in\n" << longer.out;
    // Help comes first: what follows it is not read.
    Ended first = runwith({"--help", "--no-such-option"});
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.out, longer.out);
}

TEST(Cmdline, VersionIsTheProjectsOnStandardOutput)
{
    for (const char *option : {"-V", "--version"}) {
        SCOPED_TRACE(option);
        Ended r = runwith({option});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, "meravoss " MERAVOSS_VERSION "\n");
        EXPECT_EQ(r.err, "");
    }
}

struct Mistake {
    std::vector<std::string> args;
    const char *what;    // the first line after "meravoss: "
};

TEST(Cmdline, MistakesAreNamedOnStandardErrorWithStatus2)
{
    const Mistake mistakes[] = {
        {{"--x"}, "unrecognised option '--x'"},
        {{"--no-such-option"}, "unrecognised option '--no-such-option'"},
        {{"--windowed"}, "unrecognised option '--windowed'"},
        {{"-x"}, "unrecognised option '-x'"},
        {{"-wf"}, "unrecognised option '-wf'"},
        {{"--x=1"}, "unrecognised option '--x'"},
        {{"-"}, "unexpected argument '-'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"-w", "play"}, "unexpected argument 'play'"},
        {{"--", "-w"}, "unexpected argument '-w'"},
        {{"--seed"}, "option '--seed' needs a value"},
        {{"--seed="}, "option '--seed' needs a value"},
        {{"--record"}, "option '--record' needs a value"},
        {{"--replay"}, "option '--replay' needs a value"},
        {{"--replay="}, "option '--replay' needs a value"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--window=1"}, "option '--window' takes no value"},
        {{"--seed", "abc"}, "invalid seed 'abc' (a whole number from 0 to 4294967295)"},
        {{"--seed", "-1"}, "invalid seed '-1' (a whole number from 0 to 4294967295)"},
        {{"--seed", "+1"}, "invalid seed '+1' (a whole number from 0 to 4294967295)"},
        {{"--seed", "12x"}, "invalid seed '12x' (a whole number from 0 to 4294967295)"},
        {{"--seed", " 1"}, "invalid seed ' 1' (a whole number from 0 to 4294967295)"},
        {{"--seed=4294967296"}, "invalid seed '4294967296' (a whole number from 0 to 4294967295)"},
        {{"--seed=99999999999"}, "invalid seed '99999999999' (a whole number from 0 to 4294967295)"},
        {{"--seed", "1", "--replay", "game.replay"},
         "--seed and --replay do not go together: a replay deals its own game"},
        // A mistake before --help is a mistake.
        {{"--bogus", "--help"}, "unrecognised option '--bogus'"},
    };
    for (const Mistake &m : mistakes) {
        SCOPED_TRACE(joined(m.args));
        Ended r = runwith(m.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, std::string("meravoss: ") + m.what + "\n" + tryhelp);
        EXPECT_EQ(r.out, "");
    }
}

// Taken: the run goes on to start the library, which finds no display.
TEST(Cmdline, OptionsThatPlayAreTakenAndTheGameStarts)
{
    const std::vector<std::string> taken[] = {
        {},
        {"-w"},
        {"--window"},
        {"-f"},
        {"--fullscreen"},
        {"-w", "-f"},
        {"--seed", "0"},
        {"--seed=4294967295"},
        {"--seed", "007"},
        {"--seed", "1", "--seed", "2"},
        {"-w", "--seed", "12", "--"},
    };
    for (const std::vector<std::string> &args : taken) {
        SCOPED_TRACE(joined(args));
        Ended r = runwith(args);
        EXPECT_EQ(r.code, 255);
        EXPECT_EQ(r.err.rfind("Error initialising Allegro\n", 0), 0u) << r.err;
    }
}

} // namespace
