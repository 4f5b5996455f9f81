// SPDX-License-Identifier: MIT
// The library's X key table in its configuration: "keycodeN = M" sends the
// X key code N to the library's key M. An M outside the key array is
// written to on the first press of N (a crash), so such entries are taken
// away before the keyboard starts, through an override the library reads
// before its file: an empty value reads as no entry at all.
#include "keyconfig.h"
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static const char *const section = "xkeymap";
const int lowestxkey = 8, highestxkey = 255;  // the key codes an X server sends

// The N of "keycodeN", or -1 if the name is not of that form.
static long xkeyof(const char *name)
{
    const char *prefix = "keycode";
    size_t n = strlen(prefix);
    if (strncmp(name, prefix, n) != 0 || name[n] < '0' || name[n] > '9')
        return -1;
    char *end;
    long x = strtol(name + n, &end, 10);
    return *end ? -1 : x;
}

int dropbadkeycodes()
{
    const char **names = nullptr;
    int count = list_config_entries(section, &names);
    std::string dropped = std::string("[") + section + "]\n";
    int drops = 0;
    for (int i = 0; i < count; i++) {
        long xkey = xkeyof(names[i]);
        if (xkey < 0)
            continue;
        // Read as the library reads it.
        int to = get_config_int(section, names[i], 0);
        const char *text = get_config_string(section, names[i], "");
        if (!text[0])
            continue;
        if (xkey >= lowestxkey && xkey <= highestxkey && to > 0 && to < KEY_MAX)
            continue;
        fprintf(stderr, "The library's configuration: [%s] %s = %s is outside the keyboard's range "
                        "(key codes %d to %d, keys 1 to %d) and is left out\n",
                section, names[i], text, lowestxkey, highestxkey, KEY_MAX - 1);
        dropped += std::string(names[i]) + " =\n";
        drops++;
    }
    free_config_entries(&names);
    if (drops)
        override_config_data(dropped.c_str(), dropped.size());
    return drops;
}
