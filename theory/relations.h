// How two pitch-class sets X and Y relate: the operators between them, the relations named by
// Forte, the similarity measures of Morris, Isaacson and Lewin, the voice leadings between them
// and, for two consonant triads, the neo-Riemannian paths. Standard C++ only.
#pragma once

#include "theory/card.h"
#include "theory/neoriemann.h"
#include "theory/voiceleading.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The relations of X to Y; repeated pitch classes are ignored.
struct SetRelations {
    // Every Tn / TnI (x -> n - x) mapping X onto Y; empty when their classes differ.
    std::vector<std::string> operators;
    // Same size and interval vector, different class.
    bool z_related = false;
    // Y's class is the class of 5X.
    bool m_related = false;
    // Y's class is the class of X's complement.
    bool complement_related = false;
    // The pitch classes of both, ascending.
    std::vector<int> common;
    // How many subsets of Y belong to X's class; absent when X is larger than Y.
    std::optional<int> embeddings;
    // Every Tn / TnI mapping X into Y.
    std::vector<std::string> inclusion_operators;
    // Of "R0", "R1", "R2", "Rp", those that hold; absent when the sizes differ.
    std::optional<std::vector<std::string>> forte_relations;
    // "K", "Kh", or "" when neither holds; absent when the relation is not defined for the
    // pair (sizes equal, or a set empty or the aggregate).
    std::optional<std::string> set_complex;
    // Morris's SIM: the sum of the absolute differences of the interval vectors.
    int sim = 0;
    // sim over the total of both vectors' entries; absent when that total is 0.
    std::optional<double> asim;
    // The same as an unreduced fraction, "6/12".
    std::optional<std::string> asim_fraction;
    // Isaacson's IcVSIM: the population standard deviation of iv(X) - iv(Y).
    double icvsim = 0;
    // Lewin's REL over set classes of sizes 2 to the smaller size; absent when that size is
    // below 2.
    std::optional<double> rel;
    // The minimal voice leadings of X to Y and Straus's fuzzy Tn/TnI offsets; absent when the
    // sizes differ.
    std::optional<VoiceLeadingRelations> voice_leading;
    // The shortest words of P, L and R from X to Y; absent unless both are major or minor
    // triads.
    std::optional<PlrPaths> plr;
};

SetRelations RelateSets(PitchClassSet x, PitchClassSet y);
SetRelations RelateSets(std::span<const int> x, std::span<const int> y);
