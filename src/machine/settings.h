// SPDX-License-Identifier: MIT
// What the player chose and the game remembers between runs: window or full
// screen, the volume and mute, the held count, and the gamepad's buttons.
// They live in one plain file of "key = value" lines that a player may edit.
#ifndef MERAVOSS_SETTINGS_H
#define MERAVOSS_SETTINGS_H

#include <string>

const int loudest = 10;       // the volume steps 0..10; 10 is the game's full loudness
const int padbuttons = 32;    // the library reads at most this many buttons of a pad

// The gamepad's buttons, by what they do. A pad's button n is the n-th
// button the Linux joystick driver reports (counting from 0).
enum { gobutton, pausebutton, quitbutton, buttonuses };

struct Buttonuse {
    const char *key;          // its name in the settings file
    unsigned bit;             // the input bit it holds down
    int standard;             // its button on the usual Linux pad layout
};
extern const Buttonuse buttontable[buttonuses];

struct Settings {
    bool window = false;      // "screen": window or fullscreen
    int volume = loudest;     // "volume": 0..10
    bool mute = false;        // "mute": on or off
    bool showheld = false;    // "held-count": on or off
    int buttons[buttonuses];  // "button-go", "button-pause", "button-quit"
    Settings();
};

bool operator==(const Settings &a, const Settings &b);

const long settingsmost = 4096;   // bytes; a larger file is not a settings file of ours

// Where the settings live: $XDG_CONFIG_HOME/meravoss/settings, else
// $HOME/.config/meravoss/settings; empty when neither is set.
std::string settingspath();

// The settings in text, and back. parsesettings gives the defaults and a
// one-line reason when the text is not a whole settings file.
std::string settingstext(const Settings &s);
Settings parsesettings(const std::string &text, std::string &fault);

// Reads the file at path: the defaults with no complaint when it is not
// there, the defaults and a line naming the file and its fault when it
// cannot be read or is not right.
Settings readsettings(const std::string &path, std::string &complaint);
// Writes them whole to path, through a temporary file in the same directory
// and a rename, making the directories on the way; false and a line saying
// why when it cannot.
bool writesettings(const std::string &path, const Settings &s, std::string &complaint);

// The run's settings: read at start (loadsettings, which says on standard
// error what was wrong), written each time the player changes one
// (changesettings).
extern Settings settings;
void loadsettings();
void changesettings();

#endif
