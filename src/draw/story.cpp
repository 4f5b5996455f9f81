// SPDX-License-Identifier: MIT
// The passages: a few lines of story, white on black.
#include "draw.h"

struct Passageline {
    int y;
    const char *text;
};

static const Passageline passages[cities + 1][4] = {
    {   // New York: the row between its two lines stays empty
        {16, "And so did I bring peace"},
        {44, "to the souls of that tragic city."}},
    {   // Sao Paulo
        {16, "The last of them died in my arms."},
        {30, "\"Thank you\", she said \"for bringing me hope at the moment of my death.\""}},
    {   // London
        {16, "When I found I had the power to bring death"},
        {30, "I thought the world was cruel."},
        {44, "But it is precisely the cruelty of the world,"},
        {58, "that allows my curse to function as a gift."}},
    {   // Johannesburg
        {16, "Only one was unhappy;"},
        {30, "he did not need my gift."},
        {44, "I let him drop to the pavement,"},
        {58, "my hopes returned."}},
    {   // Tokyo
        {16, "I have never seen an angel fall from heaven,"},
        {30, "only from these skyscrapers and tenements."},
        {44, "What do we know that they don't?"}},
    {   // the closing passage
        {16, "When it was all over I thought to myself,"},
        {30, "I wondered what it must be like to commit suicide."},
        {44, "What must it be like to commit suicide?"}},
};

// A line broken in two moves every line below it down a row.
void drawstory(const Game &g, BITMAP *to)
{
    int below = 0;
    for (const Passageline &l : passages[g.shown.page])
        if (l.text)
            below += textrowstep * (drawtextline(to, l.text, 100, l.y + below, makecol(255, 255, 255),
                                                 makecol(0, 0, 0)) - 1);
}
