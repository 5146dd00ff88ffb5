// Pitch-class sets as 12-bit masks, and their set class computed independently of the model:
// for checking the model's results against brute force.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The members of a mask, ascending.
inline std::vector<int> membersOfMask(int mask)
{
    std::vector<int> members;
    for (int pc = 0; pc < 12; ++pc)
        if (mask & (1 << pc))
            members.push_back(pc);
    return members;
}

// The set class of a mask: its smallest image under the 24 transpositions and inversions.
inline int classOfMask(int mask)
{
    int best = 1 << 12;
    for (int inverted = 0; inverted < 2; ++inverted)
        for (int t = 0; t < 12; ++t) {
            int image = 0;
            for (int pc = 0; pc < 12; ++pc)
                if (mask & (1 << pc))
                    image |= 1 << (((inverted ? -pc : pc) + t + 24) % 12);
            best = std::min(best, image);
        }
    return best;
}

// The image of a mask under x -> n + x, or x -> n - x when inverted; any integer n.
inline int imageOfMask(int mask, int n, bool inverted)
{
    int image = 0;
    for (int pc = 0; pc < 12; ++pc)
        if (mask & (1 << pc))
            image |= 1 << ((((inverted ? n - pc : n + pc) % 12) + 12) % 12);
    return image;
}

// The names of the operators, T0..T11 then T0I..T11I, whose image of x satisfies keep.
template <typename Keep> std::vector<std::string> operatorsWhere(int x, Keep keep)
{
    std::vector<std::string> names;
    for (const bool inverted : {false, true})
        for (int n = 0; n < 12; ++n)
            if (keep(imageOfMask(x, n, inverted)))
                names.push_back("T" + std::to_string(n) + (inverted ? "I" : ""));
    return names;
}
