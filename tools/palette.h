// SPDX-License-Identifier: MIT
// The named colours of every picture, as 0xRRGGBB. The data tests read this
// file too: a jump point stands on a roof colour, and the eight rows above it
// hold no colour of a near building.
#pragma once

// The sprites' see-through colour.
const unsigned maskpink = 0xff00ff;

// The icon's night sky and skyline (sprites.cpp), and the stars and moon
// of the cities.
const unsigned skyzenith = 0x05071a;
const unsigned skymiddle = 0x141a3c;
const unsigned skyhaze = 0x3a2c4a;
const unsigned farwall = 0x1c1a2e;
const unsigned starbright = 0xe8e8f4;
const unsigned starpale = 0xa0a4c0;
const unsigned stardim = 0x6e7290;
const unsigned moonlight = 0xf0ecd8;
const unsigned moonshade = 0xc8c2aa;

// The trail the hero leaves is drawn in greys 0 to 57 with dots up to 115,
// so a city is painted almost only in luminances (0.299 R + 0.587 G +
// 0.114 B) of 15 or less, or of 75 or more: night is near-black, mist and
// dawn are pale, and little lies between. Each city keeps its own mood.

// Skies, four stops each from the zenith down to the horizon: New York's
// deep blue night, Sao Paulo's golden smog, London's night above the mist,
// Johannesburg's highveld dawn, Tokyo's night tinted by its signs.
const unsigned newyorksky[] = {0x020310, 0x060820, 0x0c0c22, 0x130b13};
const unsigned saopaulosky[] = {0xc8c4c0, 0xd4ccbc, 0xe0cca4, 0xe8cc98};
const unsigned londonsky[] = {0x030410, 0x080a1c, 0x0c0e1a, 0x0c0e1a};
const unsigned johannesburgsky[] = {0xa8b4c8, 0xbcc4d0, 0xe8d4b0, 0xf4cc94};
const unsigned tokyosky[] = {0x04020c, 0x0e0418, 0x1a0418, 0x1e0414};

// The far skylines: flat silhouettes, darker than a night sky, paler than
// a bright one, with a few small windows.
const unsigned farnight = 0x08081a;
const unsigned farnightnear = 0x050510;
const unsigned farsmog = 0xb4ac9e;
const unsigned farsmognear = 0x9c968c;
const unsigned fardawn = 0xa0a2ac;
const unsigned farwindow = 0x5c4c3a;
const unsigned farwindowcool = 0x5e646e;
const unsigned ridgeland = 0x060508;
const unsigned ridgeedge = 0x0e0c10;
const unsigned dumpsand = 0xd2c09a;
const unsigned dumpshade = 0xb8a888;

// The mist over the lower streets, where the people are caught: so pale
// that the darkest building under it shows at a luminance of 150 or more,
// and every grey of the trail reads on it. New York's glow of street light
// in its steam, London's river mist, Johannesburg's morning haze in the
// valley, Tokyo's haze lit by its signs.
const unsigned newyorkhaze = 0xd0d6e6;
const unsigned newyorkhazelow = 0xf4e4c4;
const unsigned londonmist = 0xc8d0dc;
const unsigned londonmistlow = 0xdce0e4;
const unsigned johannesburgmist = 0xecdcc8;
const unsigned johannesburgmistlow = 0xf8e0bc;
const unsigned tokyohaze = 0xe0c8e4;
const unsigned tokyohazelow = 0xf4d8e8;

// Street level: a dark pavement, so that a red mark on it reads at once.
const unsigned pavement = 0x202022;
const unsigned pavementjoint = 0x19191b;
const unsigned pavementlit = 0x272729;
const unsigned kerb = 0x6a6a6a;
const unsigned road = 0x262628;

// Roof edges: the top row of a near building, lit by the sky.
const unsigned roofedge = 0x8a90aa;
const unsigned roofwarm = 0x9a8a7a;
const unsigned roofpale = 0xa8a8b4;

// Walls of the near buildings, three tones each: face, lit edge, shadow.
// At night the faces are near-black and only the edge catches the light;
// Sao Paulo's concrete stands pale in the smog.
const unsigned brickface = 0x140a0a;
const unsigned bricklit = 0x5e4e4a;
const unsigned brickshade = 0x0a0606;
const unsigned stoneface = 0x0e0e14;
const unsigned stonelit = 0x56545e;
const unsigned stoneshade = 0x060609;
const unsigned concreteface = 0x0e0e0e;
const unsigned concretelit = 0x5a5a5a;
const unsigned concreteshade = 0x060606;
const unsigned glassface = 0x060c18;
const unsigned glasslit = 0x525c6a;
const unsigned glassshade = 0x03060c;
const unsigned sandface = 0x120d08;
const unsigned sandlit = 0x6a5a46;
const unsigned sandshade = 0x080604;
const unsigned smogface = 0xaaa49a;
const unsigned smoglit = 0xc0bab0;
const unsigned smogshade = 0x9c968e;
const unsigned smognearface = 0xa29c92;  // the lower slabs in front, less veiled
const unsigned smognearlit = 0xb6b0a6;
const unsigned smognearshade = 0x9a968e;
const unsigned parapetshade = 0x060608;
const unsigned plinth = 0x08080a;  // the street's shadow at the foot of the walls

// Windows and every other small light of a city: amber to yellow, or near
// white and pale blue; the falling people wear none of these hues.
const unsigned windowwarm = 0xffd27a;
const unsigned windowamber = 0xe8a050;
const unsigned windowpale = 0xeee8c8;
const unsigned windowcool = 0xc0d0ec;
const unsigned windowdim = 0x6a5a44;
const unsigned windowdark = 0x05060a;
const unsigned shopwindow = 0xf4dca0;
const unsigned beacon = 0xfff4e8;
const unsigned crownlit = 0xf0e0b0;
const unsigned clockface = 0xf4eccc;
const unsigned neonamber = 0xffa838;
const unsigned neongold = 0xffd040;
const unsigned neonyellow = 0xfff060;
const unsigned neonwhite = 0xe4ecff;
const unsigned lamplight = 0xffe6a0;

// Details of the near buildings.
const unsigned steel = 0x7a8294;
const unsigned steeldark = 0x4a505e;
const unsigned clockhands = 0x0a0806;
const unsigned domecopper = 0x5e7a74;
const unsigned domelit = 0x80a096;
const unsigned domeshade = 0x445650;
const unsigned towerred = 0xff6e32;  // the lattice tower's orange
const unsigned phonered = 0xc8141e;
const unsigned towerwhite = 0xe6e0dc;
const unsigned signboard = 0x0a0810;
const unsigned tagblack = 0x0a0a0c;
const unsigned chimney = 0x0c0808;
const unsigned lamppost = 0x0c0c0e;
const unsigned watertank = 0x120c0a;
const unsigned treeleaf = 0x08100a;
const unsigned jacaranda = 0xb09cc8;
const unsigned jacarandalit = 0xc8b4dc;

// A person can stand on these.
const unsigned roofcolours[] = {roofedge, roofwarm, roofpale};

// Everything a near building is made of. None of these may show in the
// eight rows above a jump point.
const unsigned nearcolours[] = {
    roofedge, roofwarm, roofpale,
    brickface, bricklit, brickshade, stoneface, stonelit, stoneshade,
    concreteface, concretelit, concreteshade, glassface, glasslit, glassshade,
    sandface, sandlit, sandshade, smogface, smoglit, smogshade,
    smognearface, smognearlit, smognearshade, parapetshade, plinth,
    windowwarm, windowamber, windowpale, windowcool, windowdim, windowdark,
    shopwindow, beacon, crownlit, clockface, neonamber, neongold, neonyellow, neonwhite,
    lamplight,
    steel, steeldark, clockhands, domecopper, domelit, domeshade, towerred, phonered, towerwhite,
    signboard, tagblack, chimney, lamppost, watertank, treeleaf, jacaranda, jacarandalit};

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

// The sprites. The hero is the lightest figure of all: white wings and a
// gold tunic, most of its cell lit, inside a near-black rim, so that its
// light shows on the night and its rim on the mist; every colour of it lies
// far from the caught people's cyan and from the shirts. The people are
// figures of strong, middle-light colours (luminance 80 to 110) inside a
// plum rim of luminance near 60: both stand out from a night of 15 or less
// and from a mist of 150 or more, which is what lies along their falls.
// They wear no colour a lit window has: windows are amber to yellow (hues
// 30 to 60 degrees) or a pale, nearly grey white or blue; shirts are
// crimson, green, violet and teal, skin lies below hue 30, and a caught
// person turns a clear pale cyan inside a deep blue rim.
const unsigned spriterim = 0x0c0a16;
const unsigned wingwhite = 0xf8faff;
const unsigned wingshade = 0xc8d4ec;
const unsigned heroskin = 0xfad7b9;
const unsigned herotunic = 0xffc83c;
const unsigned herotunicdark = 0xdc961e;
const unsigned personrim = 0x8c2896;
const unsigned personskin = 0xaa5537;
const unsigned shirtred = 0xdc1e5a;
const unsigned shirtgreen = 0x149b37;
const unsigned shirtviolet = 0x8c37e6;
const unsigned shirtcyan = 0x0091a0;
const unsigned trousers = 0x3c46c8;
const unsigned caughtrim = 0x1e3c96;
const unsigned caughtwhite = 0x80f0ff;
const unsigned caughtblue = 0x50c0ff;
const unsigned caughtglow = 0x78c8ff;
