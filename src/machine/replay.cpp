// SPDX-License-Identifier: MIT
// Replay files read and written, and this run's replay and recording.
#include "replay.h"
#include "machine.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The longest line a replay has ("2592000 fff" and the like), with room to spare.
const int replayline = 40;

// One line without its newline (and a \r before it, as a mailer may add).
// 0: a line; 1: the file ends (nothing left); 2: the line is cut short (no
// newline); 3: the line is longer than any replay line.
static int readline(FILE *f, std::string &line)
{
    line.clear();
    int c;
    while ((c = getc(f)) != EOF && c != '\n') {
        if (line.size() >= replayline)
            return 3;
        line += char(c);
    }
    if (c == EOF)
        return line.empty() ? 1 : 2;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return 0;
}

// A number in base 10 or 16 of at most digits figures, without sign or spaces.
static bool readnumber(const std::string &s, unsigned long long &v, int base, size_t digits)
{
    if (s.empty() || s.size() > digits)
        return false;
    v = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9'                ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
        if (d < 0)
            return false;
        v = v * base + d;
    }
    return true;
}

// "word N" with N a decimal number; false if the line is not that.
static bool wordnumber(const std::string &line, const char *word, unsigned long long &v)
{
    size_t n = strlen(word);
    return line.size() > n + 1 && line.compare(0, n, word) == 0 && line[n] == ' ' &&
           readnumber(line.substr(n + 1), v, 10, 10);
}

std::string readreplay(const std::string &path, Replay &r)
{
    r = Replay();
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return std::string("it cannot be opened: ") + strerror(errno);
    if (!S_ISREG(st.st_mode))
        return "it is not a file of its own (a directory or a device)";
    FILE *f = fopen(path.c_str(), "r");
    if (!f)
        return std::string("it cannot be opened: ") + strerror(errno);
    std::string why, line;
    unsigned long long v = 0;
    const std::string header = "meravoss replay";
    int got = readline(f, line);
    if (got == 1)
        why = "it is empty";
    else if (got == 3 || line.compare(0, header.size(), header) != 0)
        why = "it is not a replay: it does not begin with \"meravoss replay\"";
    else if (got == 2)
        why = "it is cut short: it has no end line";
    else if (line.size() <= header.size() + 1 || line[header.size()] != ' ' ||
             !readnumber(line.substr(header.size() + 1), v, 10, 10))
        why = "its first line is not \"meravoss replay\" and a version number";
    else if (v != replayversion)
        why = "it is a replay of version " + std::to_string(v) + "; this game plays version " +
              std::to_string(replayversion);
    else if ((got = readline(f, line)) == 1 || got == 2)
        why = "it is cut short: it has no end line";
    else if (got == 3 || line.compare(0, 5, "seed ") != 0 || !readseed(line.substr(5), r.seed))
        why = "its second line is not \"seed\" and a whole number from 0 to 4294967295";
    for (int lineno = 3; why.empty(); lineno++) {
        got = readline(f, line);
        std::string at = "line " + std::to_string(lineno);
        if (got == 1 || got == 2) {
            why = "it is cut short: it has no end line";
            break;
        }
        if (got == 3) {
            why = at + " is too long to be a replay's";
            break;
        }
        if (wordnumber(line, "end", v)) {
            if (long(v) != r.frames)
                why = "its end line gives " + std::to_string(v) + " frames, but its lines hold " +
                      std::to_string(r.frames);
            else if ((got = readline(f, line)) != 1)
                why = "something follows its end line";
            break;
        }
        size_t space = line.find(' ');
        unsigned long long count, held;
        if (space == std::string::npos || !readnumber(line.substr(0, space), count, 10, 10) ||
            !readnumber(line.substr(space + 1), held, 16, 8) || count == 0) {
            why = at + " is not a count of frames and the input held in them";
            break;
        }
        if (held & ~(unsigned long long)inputbits) {
            char bits[32];
            snprintf(bits, sizeof bits, "%llx", held);
            why = at + " holds input " + bits + ", which no keys can make";
            break;
        }
        if (count > (unsigned long long)(maxreplayframes - r.frames)) {
            why = "it is longer than any game can be (more than 24 hours of frames)";
            break;
        }
        r.runs.push_back({long(count), unsigned(held)});
        r.frames += long(count);
    }
    if (why.empty() && ferror(f))
        why = std::string("it cannot be read: ") + strerror(errno);
    fclose(f);
    if (!why.empty())
        r = Replay();
    return why;
}

// Writes text as the file's tail from at on, and cuts off what is left of a
// longer one. When that fails, the last tail is put back, so the file stays
// the whole replay it was, and the recording closes with why.
bool Recording::puttail(long at, const std::string &text)
{
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = pwrite(fd, text.data() + done, text.size() - done, at + long(done));
        if (n <= 0) {
            why = n < 0 ? strerror(errno) : "nothing more could be written";
            break;
        }
        done += size_t(n);
    }
    long end = at + long(text.size());
    if (done == text.size() && (end >= lastat + long(last.size()) || ftruncate(fd, end) == 0)) {
        lastat = at;
        last = text;
        return true;
    }
    if (why.empty())
        why = strerror(errno);
    if (!last.empty() && pwrite(fd, last.data(), last.size(), lastat) == ssize_t(last.size()) &&
        ftruncate(fd, lastat + long(last.size())) != 0)
        why += " (and the file could not be cut back)";
    close(fd);
    fd = -1;
    return false;
}

// "count bits" of a run, and the end line, from the run's place on.
static std::string runandend(const Replayrun &run, long frames)
{
    char text[64];
    int n = run.count > 0 ? snprintf(text, sizeof text, "%ld %x\nend %ld\n", run.count, run.held, frames)
                          : snprintf(text, sizeof text, "end %ld\n", frames);
    return std::string(text, size_t(n));
}

bool Recording::start(const std::string &path, unsigned seed)
{
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = strerror(errno);
        return false;
    }
    std::string head = "meravoss replay " + std::to_string(replayversion) + "\nseed " + std::to_string(seed) + "\n";
    if (!puttail(0, head + runandend(run, frames)))
        return false;
    runat = long(head.size());
    return true;
}

bool Recording::add(const Input &in)
{
    if (fd < 0)
        return false;
    if (frames == maxreplayframes) {
        finish();
        why = "it has reached 24 hours, the longest a replay may be";
        return false;
    }
    // A new run starts after the last one's line, which is already written whole.
    if (run.count > 0 && in.held != run.held) {
        runat += long(runandend(run, frames).size() - runandend({0, 0}, frames).size());
        run.count = 0;
    }
    run.held = in.held;
    run.count++;
    frames++;
    return puttail(runat, runandend(run, frames));
}

bool Recording::finish()
{
    if (fd < 0)
        return false;
    bool closed = close(fd) == 0;
    if (!closed)
        why = strerror(errno);
    fd = -1;
    return closed;
}

Input replayed(const Input &recorded, const Input &keyboard)
{
    Input in;
    in.held = (recorded.held & ~controlkeys) | (keyboard.held & livekeys);
    return in;
}

bool Playback::next(Input &in)
{
    while (run < replay.runs.size() && played >= replay.runs[run].count) {
        run++;
        played = 0;
    }
    if (run >= replay.runs.size())
        return false;
    in.held = replay.runs[run].held;
    played++;
    return true;
}

// ---- this run's replay and recording

static Playback playback;
static bool replaying = false;
static Recording recording;
static std::string recordpath;

void startreplay(const Options &o)
{
    if (o.replay.empty())
        return;
    std::string why = readreplay(o.replay, playback.replay);
    if (!why.empty()) {
        tellplayer("Error loading replay file %s\n%s\n", o.replay.c_str(), why.c_str());
        exit(1);
    }
    replaying = true;
}

unsigned startseed(const Options &o)
{
    if (replaying)
        return playback.replay.seed;
    return o.seedgiven ? o.seed : unsigned(time(nullptr));
}

// Said once: the recording stops, the game does not.
static void cannotrecord(bool ending)
{
    fprintf(stderr, "meravoss: cannot record to %s: %s%s\n", recordpath.c_str(),
            recording.why.c_str(), ending ? "" : "; the game goes on unrecorded");
    fflush(stderr);
}

static void finishrecording()
{
    if (recording.fd >= 0 && !recording.finish())
        cannotrecord(true);
}

void startrecording(const Options &o, unsigned seed)
{
    if (o.record.empty())
        return;
    recordpath = o.record;
    if (!recording.start(o.record, seed)) {
        cannotrecord(false);
        return;
    }
    atexit(finishrecording);
}

Input playinput(const Input &keyboard)
{
    Input in = keyboard, recorded;
    if (replaying) {
        replaying = playback.next(recorded);
        if (replaying)
            in = replayed(recorded, keyboard);
    }
    if (recording.fd >= 0 && !recording.add(in))
        cannotrecord(false);
    return in;
}
