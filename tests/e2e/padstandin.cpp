// SPDX-License-Identifier: MIT
// A gamepad for a machine that has none, put in front of the game with
// LD_PRELOAD: opening /dev/input/js0 opens the FIFO named by PADSTANDIN
// instead, and the joystick driver's questions on it are answered as a pad
// of the usual Linux layout would answer them (8 axes: left stick, left
// trigger, right stick, right trigger, d-pad; 11 buttons). The test writes
// struct js_event records into the FIFO, and the game reads them as the
// kernel's. Every other path and descriptor goes to the C library.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>

static int padfd = -1;
static const char padpath[] = "/dev/input/js0";
static const char padname[] = "Meravoss stand-in pad";
const int padaxes = 8, padbuttons = 11;

// The FIFO in place of the pad, opened as the game asked for the pad.
static int openpad(int flags)
{
    const char *fifo = getenv("PADSTANDIN");
    if (!fifo)
        return -2;
    using openfn = int (*)(const char *, int, ...);
    static openfn real = reinterpret_cast<openfn>(dlsym(RTLD_NEXT, "open"));
    // Read and write, so that the FIFO never reads as ended between the
    // test's writes.
    padfd = real(fifo, (flags & ~O_ACCMODE) | O_RDWR | O_NONBLOCK);
    return padfd;
}

template <typename Fn> static Fn next(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// open and open64: the pad's path opens the FIFO, every other the file.
static int openanything(const char *name, const char *path, int flags, mode_t mode)
{
    if (getenv("PADSTANDINLOG"))
        fprintf(stderr, "padstandin: %s %s\n", name, path);
    if (strcmp(path, padpath) == 0) {
        int fd = openpad(flags);
        if (fd != -2)
            return fd;
    }
    return next<int (*)(const char *, int, ...)>(name)(path, flags, mode);
}

extern "C" int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openanything("open", path, flags, mode);
}

extern "C" int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openanything("open64", path, flags, mode);
}

extern "C" int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void *arg = va_arg(args, void *);
    va_end(args);
    if (fd == padfd && padfd >= 0) {
        if (request == JSIOCGAXES) {
            *static_cast<unsigned char *>(arg) = padaxes;
            return 0;
        }
        if (request == JSIOCGBUTTONS) {
            *static_cast<unsigned char *>(arg) = padbuttons;
            return 0;
        }
        if (request == JSIOCGVERSION) {
            *static_cast<unsigned *>(arg) = JS_VERSION;
            return 0;
        }
        if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == 0x13) {
            size_t len = _IOC_SIZE(request);
            strncpy(static_cast<char *>(arg), padname, len);
            return int(strlen(padname) < len ? strlen(padname) : len);
        }
        if (getenv("PADSTANDINLOG"))
            fprintf(stderr, "padstandin: ioctl %lx\n", request);
        errno = EINVAL;
        return -1;
    }
    return next<int (*)(int, unsigned long, void *)>("ioctl")(fd, request, arg);
}
