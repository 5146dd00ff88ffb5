// The identity card of a pitch-class set: its forms, names, relations, symmetries, the triad it
// is, the collections that hold it, its properties as a scale and its Fourier transform.
// Standard C++ only; knows nothing of the calculator or of any window. Its fields
// are written by fields.h.
#pragma once

#include "theory/collections.h"
#include "theory/neoriemann.h"
#include "theory/pitchclassset.h"
#include "theory/spelling.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Pitch classes 0..11, in an order that matters.
using PitchClasses = std::vector<int>;

// Everything the card says about one set. Lists of pitch classes hold 0..11; names are
// Forte's ("4-Z15"), extended to 0-2 and 10-12 pitch classes.
struct SetCard {
    PitchClasses set;
    int cardinality = 0;
    PitchClasses normal_form;
    PitchClasses prime_form;
    std::string forte_name;
    PitchClasses forte_prime;
    PitchClasses rahn_prime;
    std::string tn_type;
    // The names musicians give this set or its class ("dominant seventh"), in table order.
    std::vector<std::string> common_names;
    std::array<int, 6> interval_vector{};
    // The other class with the same interval vector; none for most classes.
    std::optional<std::string> z_partner;
    std::string complement;
    std::string m5_partner;
    // "T0".."T11", "T0I".."T11I" (x -> n - x): every operator mapping forte_prime onto set, so
    // that a Tn is among them exactly when tn_type is an A form or the class is symmetric.
    std::vector<std::string> operators;
    int tn_symmetry = 0;
    int tni_symmetry = 0;
    int forms = 0;
    // The major or minor triad the set is, and its name ("A♭ minor", UTF-8) as the card's
    // spelling writes its root; absent, and the name empty, for every other set.
    std::optional<Triad> triad;
    std::string triad_name;
    // The names of the referential collections holding the set (CollectionsContaining).
    std::vector<std::string> collections;
    // The set read as an ascending scale; absent for fewer than two pitch classes.
    std::optional<ScaleProperties> scale;
    // |f1|..|f6| of the set's discrete Fourier transform, rounded to 3 decimals.
    std::array<double, 6> dft_magnitudes{};
    // The phases of f1..f6 in pitch-class units (DftPhases), rounded to 3 decimals into
    // [0, 12); absent where the magnitude is 0.
    std::array<std::optional<double>, 6> dft_phases{};
    // |f1|²..|f6|², rounded to 3 decimals.
    std::array<double, 6> dft_squared{};
};

// The card of set, its members listed ascending, a triad's root written with spelling. The
// empty set's card is that of 0-1.
SetCard ComputeSetCard(PitchClassSet set, Spelling spelling = Spelling::Sharps);
// The card of pcs; values outside 0..11 are reduced mod 12, repeats are dropped keeping the
// first, and the card's set lists them in that order. A triad's root keeps the spelling of the
// notes written, as the staff does.
SetCard ComputeSetCard(std::span<const int> pcs, Spelling spelling = Spelling::Sharps,
                       std::span<const SpelledNote> written = {});

// The pitch classes of pcs reduced mod 12, each kept at its first occurrence.
PitchClasses DistinctPitchClasses(std::span<const int> pcs);

// The name of the class of any set of pitch classes 0..11 (repeats ignored): the catalogue's
// for 3..9 pitch classes, "0-1", "1-1", "2-n" (n its interval class), "10-n" (the complement
// of 2-n), "11-1", "12-1" otherwise.
std::string SetClassNameOf(std::span<const int> pcs);

// The indices n (0..11) for which x -> n - x maps the set onto itself, ascending. Every
// index for the empty set.
std::vector<int> InversionIndices(PitchClassSet set);
std::vector<int> InversionIndices(std::span<const int> pcs);
