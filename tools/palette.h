// SPDX-License-Identifier: MIT
// The named colours of every picture, as 0xRRGGBB. The data tests read this
// file too: a jump point stands on a roof colour, and the eight rows above it
// hold no colour of a near building.
#pragma once

// The sprites' see-through colour.
const unsigned maskpink = 0xff00ff;

// Night sky, from the zenith down to the glow of the city at the horizon.
const unsigned skyzenith = 0x05071a;
const unsigned skymiddle = 0x141a3c;
const unsigned skyhaze = 0x3a2c4a;
const unsigned skyglow = 0x5a3a48;
const unsigned starbright = 0xe8e8f4;
const unsigned starpale = 0xa0a4c0;
const unsigned stardim = 0x6a6e90;
const unsigned moonlight = 0xf0ecd8;
const unsigned moonshade = 0xc8c2aa;

// The far skyline: flat silhouettes, a little lighter than the haze behind
// them only where a window is lit.
const unsigned farwall = 0x1c1a2e;
const unsigned farwallnear = 0x242238;
const unsigned farwindow = 0x5c4c3a;
const unsigned farwindowcool = 0x3e4a60;
const unsigned farhaze = 0x2a2640;
const unsigned ridgeland = 0x121016;
const unsigned ridgeedge = 0x2a2430;
const unsigned dumpsand = 0x6a5c3a;
const unsigned dumpshade = 0x4a4030;
const unsigned smogglow = 0x6a4030;
const unsigned mistglow = 0x4a4c5e;
const unsigned neonglow = 0x5a2c5a;

// Street level.
const unsigned pavement = 0x4a4a4c;
const unsigned pavementjoint = 0x3c3c3e;
const unsigned pavementlit = 0x5a5a5a;
const unsigned kerb = 0x6a6a6a;
const unsigned road = 0x262628;
const unsigned roadline = 0x5e5a4a;

// Roof edges: the top row of a near building, lit by the sky.
const unsigned roofedge = 0x8a90aa;
const unsigned roofwarm = 0x9a8a7a;
const unsigned roofpale = 0xa8a8b4;

// Walls of the near buildings, three tones each: face, lit edge, shadow.
const unsigned brickface = 0x3a2a2c;
const unsigned bricklit = 0x4e3a38;
const unsigned brickshade = 0x2a1e22;
const unsigned stoneface = 0x3c3a44;
const unsigned stonelit = 0x545060;
const unsigned stoneshade = 0x2a2832;
const unsigned concreteface = 0x44464a;
const unsigned concretelit = 0x5a5c62;
const unsigned concreteshade = 0x303236;
const unsigned glassface = 0x22304a;
const unsigned glasslit = 0x34486a;
const unsigned glassshade = 0x182236;
const unsigned sandface = 0x4a4036;
const unsigned sandlit = 0x625446;
const unsigned sandshade = 0x342c26;
const unsigned parapetshade = 0x1a1a22;

// Windows.
const unsigned windowwarm = 0xffd27a;
const unsigned windowamber = 0xe8a050;
const unsigned windowpale = 0xeee8c8;
const unsigned windowcool = 0xaac8ee;
const unsigned windowdim = 0x6a5a44;
const unsigned windowdark = 0x1e2030;
const unsigned shopwindow = 0xf4dca0;

// Details of the near buildings.
const unsigned steel = 0x7a8294;
const unsigned steeldark = 0x4a505e;
const unsigned beaconred = 0xff3c3c;
const unsigned crownlit = 0xf0e0b0;
const unsigned clockface = 0xf4eccc;
const unsigned clockhands = 0x2a2420;
const unsigned domecopper = 0x3e5a56;
const unsigned domelit = 0x58786e;
const unsigned domeshade = 0x2a3e3c;
const unsigned towerred = 0xd23a22;
const unsigned towerwhite = 0xe6e0dc;
const unsigned neonpink = 0xff4aa0;
const unsigned neoncyan = 0x40e0f0;
const unsigned neongreen = 0x60f070;
const unsigned neonyellow = 0xfff060;
const unsigned signboard = 0x161420;
const unsigned tagblack = 0x101014;
const unsigned chimney = 0x3a2624;
const unsigned lamppost = 0x202024;
const unsigned lamplight = 0xffe6a0;
const unsigned watertank = 0x4a3428;
const unsigned treeleaf = 0x1c2a20;
const unsigned jacaranda = 0x5a3c7a;
const unsigned jacarandalit = 0x7a58a0;

// A person can stand on these.
const unsigned roofcolours[] = {roofedge, roofwarm, roofpale};

// Everything a near building is made of. None of these may show in the
// eight rows above a jump point.
const unsigned nearcolours[] = {
    roofedge, roofwarm, roofpale,
    brickface, bricklit, brickshade, stoneface, stonelit, stoneshade,
    concreteface, concretelit, concreteshade, glassface, glasslit, glassshade,
    sandface, sandlit, sandshade, parapetshade,
    windowwarm, windowamber, windowpale, windowcool, windowdim, windowdark,
    shopwindow,
    steel, steeldark, beaconred, crownlit, clockface, clockhands,
    domecopper, domelit, domeshade, towerred, towerwhite,
    neonpink, neoncyan, neongreen, neonyellow, signboard, tagblack, chimney,
    lamppost, lamplight, watertank, treeleaf, jacaranda, jacarandalit};

// The world map. The five city discs are the only pixels of their colours,
// also after a cut to 15 bits a pixel. They are deep, at a luminance near 68,
// so that the hero's light figure and its near-black rim both stand out on
// them; the bright ring round each shows the city from afar.
const unsigned seadeep = 0x060c22;
const unsigned seashallow = 0x0c1a38;
const unsigned seagrid = 0x0e1630;
const unsigned landlow = 0x20362a;
const unsigned landhigh = 0x2a4030;
const unsigned landdry = 0x3a3428;
const unsigned coast = 0x4a6458;
const unsigned ice = 0x4a5868;
const unsigned iceshade = 0x2e3644;
const unsigned townlight = 0xa08050;
const unsigned townlightdim = 0x6a5a40;
const unsigned newyorklight = 0x644006;
const unsigned saopaulolight = 0x82300a;
const unsigned londonlight = 0x1c5466;
const unsigned johannesburglight = 0x5e2a84;
const unsigned tokyolight = 0x8c1c54;
const unsigned citylights[] = {newyorklight, saopaulolight, londonlight,
                               johannesburglight, tokyolight};
const unsigned cityrings[] = {0xffd850, 0xff9030, 0xa8e8f8, 0xd0a0ff, 0xff68b0};

// The sprites: light figures inside a near-black rim, so that they read
// over the dark sky and over lit windows and the deep city discs alike.
// The hero is white and sky blue, every colour of it far lighter than the
// city discs of the map. The people wear strong colours that no lit window
// has: windows are amber to yellow (hues 30 to 60 degrees) or a pale,
// nearly grey white or blue; shirts are red, green, violet and cyan, skin
// lies below hue 30, and a caught person turns a clear pale cyan inside a
// deep blue rim.
const unsigned spriterim = 0x0c0a16;
const unsigned wingwhite = 0xf8faff;
const unsigned wingshade = 0x9ccaff;
const unsigned heroskin = 0xf4d2b4;
const unsigned herotunic = 0x50aaff;
const unsigned herotunicdark = 0x2e8cff;
const unsigned personskin = 0xc0704c;
const unsigned shirtred = 0xf03c3c;
const unsigned shirtgreen = 0x3ce05a;
const unsigned shirtviolet = 0xb464ff;
const unsigned shirtcyan = 0x28d8e8;
const unsigned trousers = 0x5a6ee0;
const unsigned caughtrim = 0x1e3c96;
const unsigned caughtwhite = 0x80f0ff;
const unsigned caughtblue = 0x50c0ff;
const unsigned caughtglow = 0x78c8ff;
