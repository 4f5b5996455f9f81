// SPDX-License-Identifier: MIT
// The desktop around the game: see desktop.h.
#include "desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

static Display *xdisplay(Xserver &x)
{
    return static_cast<Display *>(x.dpy);
}

// A window manager is at work once it has framed a window of ours (it names
// itself on the root window a moment before it takes the first map request).
bool wmframes(Xserver &x)
{
    Display *d = xdisplay(x);
    Window root = DefaultRootWindow(d);
    Window probe = XCreateSimpleWindow(d, root, 0, 0, 16, 16, 0, 0, 0);
    XMapWindow(d, probe);
    XSync(d, False);
    bool framed = waituntil([&] {
        Window r, parent, *children = nullptr;
        unsigned int count;
        if (XQueryTree(d, probe, &r, &parent, &children, &count) && children)
            XFree(children);
        return parent != root;
    }, screenwait);
    XDestroyWindow(d, probe);
    XSync(d, False);
    return framed;
}

// Windows come and go while the tree is walked: a window gone by the time
// it is asked about is passed over.
static int passover(Display *, XErrorEvent *)
{
    return 0;
}

// A mapped window named "Meravoss": its client area on the screen.
bool findwindow(Xserver &x, Window &win, Rect &at)
{
    Display *d = xdisplay(x);
    XSync(d, False);
    XErrorHandler before = XSetErrorHandler(passover);
    Window root = DefaultRootWindow(d), parent, *children;
    unsigned int count;
    std::vector<Window> all = {root};
    for (size_t i = 0; i < all.size(); i++)
        if (XQueryTree(d, all[i], &root, &parent, &children, &count)) {
            all.insert(all.end(), children, children + count);
            if (children)
                XFree(children);
        }
    win = 0;
    for (Window w : all) {
        char *name = nullptr;
        bool ours = XFetchName(d, w, &name) && name && std::string(name) == "Meravoss";
        if (name)
            XFree(name);
        XWindowAttributes wa;
        if (!ours || !XGetWindowAttributes(d, w, &wa) || wa.map_state != IsViewable)
            continue;
        Window child;
        XTranslateCoordinates(d, w, root, 0, 0, &at.x, &at.y, &child);
        at.w = wa.width;
        at.h = wa.height;
        win = w;
        break;
    }
    XSync(d, False);
    XSetErrorHandler(before);
    return win != 0;
}

// What a task bar or pager sends: the window manager passes it on to the
// window as its close request.
// A client message about window w, sent to the root window as a pager
// sends it, for the window manager.
static void tellmanager(Xserver &x, unsigned long w, const char *message, long first, long second)
{
    Display *d = xdisplay(x);
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, message, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
}

void askwmtoclose(Xserver &x, Window w)
{
    tellmanager(x, w, "_NET_CLOSE_WINDOW", CurrentTime, 2);   // 2: from a pager
}


// A busy manager may take the request before it has settled the window
// (and then drop it), so a request not answered is sent again every
// presstry ms, until screenwait.
bool activate(Xserver &x, unsigned long win)
{
    auto active = [&] {
        std::vector<long> now = cardinals(x, 0, "_NET_ACTIVE_WINDOW");
        return !now.empty() && (unsigned long)now[0] == win;
    };
    for (int asked = 0; asked < screenwait; asked += presstry) {
        tellmanager(x, win, "_NET_ACTIVE_WINDOW", 2, CurrentTime);   // 2: from a pager
        if (waituntil(active, presstry))
            return true;
    }
    return false;
}

std::vector<long> cardinals(Xserver &x, unsigned long win, const char *property)
{
    Display *d = xdisplay(x);
    if (win == 0)
        win = DefaultRootWindow(d);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::vector<long> v;
    XErrorHandler before = XSetErrorHandler(passover);
    Atom name = XInternAtom(d, property, False);
    if (XGetWindowProperty(d, win, name, 0, 1 << 24, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        format == 32 && data) {
        const long *words = reinterpret_cast<const long *>(data);
        v.assign(words, words + count);
    }
    if (data)
        XFree(data);
    XSync(d, False);
    XSetErrorHandler(before);
    return v;
}

bool hintsicon(Xserver &x, unsigned long win, int size, std::vector<unsigned long> &rgb,
               std::vector<bool> &mask)
{
    Display *d = xdisplay(x);
    XWMHints *hints = XGetWMHints(d, win);
    if (!hints)
        return false;
    bool both = (hints->flags & IconPixmapHint) && (hints->flags & IconMaskHint);
    XImage *picture = both ? XGetImage(d, hints->icon_pixmap, 0, 0, size, size, AllPlanes, ZPixmap) : nullptr;
    XImage *bits = both ? XGetImage(d, hints->icon_mask, 0, 0, size, size, 1, XYPixmap) : nullptr;
    XFree(hints);
    if (picture && bits) {
        rgb.clear();
        mask.clear();
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) {
                rgb.push_back(XGetPixel(picture, x, y) & 0xffffff);
                mask.push_back(XGetPixel(bits, x, y) != 0);
            }
    }
    bool got = picture && bits;
    if (picture)
        XDestroyImage(picture);
    if (bits)
        XDestroyImage(bits);
    return got;
}
