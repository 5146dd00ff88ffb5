// The 224 set classes (under Tn and TnI) in Forte's order, and Morris's set complexes K and Kh
// about a class. Standard C++ only.
#pragma once

#include "theory/pitchclassset.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One set class: its Forte name as the card gives it ("4-Z15", "0-1", "12-1") and the prime
// form's mask as the PF key computes it.
struct SetClassEntry {
    std::string name;
    PitchClassSet prime;
};

// Every class of 0 to 12 pitch classes, by size, then by the number in its name.
std::span<const SetClassEntry> SetClassesInForteOrder();

// A name shaped as Forte writes set classes, taken apart: "4-Z15" is 4, a Z, 15; "3-11B" is 3,
// 11 and the letter B. It need not name a class.
struct ForteName {
    int cardinality = 0;
    bool z = false;
    int ordinal = 0;
    char letter = 0; // 'A', 'B', or 0 for none
};

// text as a Forte name: a number, a hyphen, a Z (either case) or none, a number, then A or B
// (either case) or neither; each number of one to three digits. nullopt for any other text.
std::optional<ForteName> ParseForteName(std::string_view text);

// The class named cardinality-ordinal ("4-15" finds 4-Z15), or nullptr.
const SetClassEntry *SetClassNamed(int cardinality, int ordinal);

// The classes of the complexes about the class of x, in Forte's order: K holds every class
// with a member included in or including x or its complement (x's own class and its
// complement's among them); Kh those related so to both.
struct SetComplexes {
    std::vector<const SetClassEntry *> k;
    std::vector<const SetClassEntry *> kh;
};
SetComplexes ComplexesAbout(PitchClassSet x);

// A class and how many sets of it a search found.
struct ClassTally {
    const SetClassEntry *entry = nullptr;
    int count = 0;
};
// The classes of set's subsets of 1 to one fewer pitch classes than set (or of its supersets of
// one more to 12), with how many of them lie in each: by size, then in Forte's order. The same
// for every member of set's class. Empty for the empty set's subsets and the aggregate's
// supersets.
std::vector<ClassTally> SubsetClasses(PitchClassSet set);
std::vector<ClassTally> SupersetClasses(PitchClassSet set);

// One form of a class under Tn and TnI, and the operators (bit op, 0..23) that map the class's
// prime form by Forte's rule onto it.
struct ClassForm {
    PitchClassSet form;
    std::uint32_t operators = 0;
};
// The distinct forms of set's class (24 or fewer), in the order of their first operator: T0, the
// prime form by Forte's rule, first.
std::vector<ClassForm> ClassForms(PitchClassSet set);
