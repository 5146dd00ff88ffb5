#include "catalogue.h"

#include "settext.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// Forte's list of set classes of 3 to 9 pitch classes, in his order: row k of table n is the
// class n-k, written as its prime form without the leading 0. The rows are the prime forms
// that PrimeForm computes; for 5-20, 6-Z29, 6-31, 7-Z18, 7-20 and 8-26, where published
// tables differ, this is the form it gives.

constexpr std::array<std::string_view, 12> Table3 = {
    "1 2", // 3-1
    "1 3", // 3-2
    "1 4", // 3-3
    "1 5", // 3-4
    "1 6", // 3-5
    "2 4", // 3-6
    "2 5", // 3-7
    "2 6", // 3-8
    "2 7", // 3-9
    "3 6", // 3-10
    "3 7", // 3-11
    "4 8", // 3-12
};

constexpr std::array<std::string_view, 29> Table4 = {
    "1 2 3", // 4-1
    "1 2 4", // 4-2
    "1 3 4", // 4-3
    "1 2 5", // 4-4
    "1 2 6", // 4-5
    "1 2 7", // 4-6
    "1 4 5", // 4-7
    "1 5 6", // 4-8
    "1 6 7", // 4-9
    "2 3 5", // 4-10
    "1 3 5", // 4-11
    "2 3 6", // 4-12
    "1 3 6", // 4-13
    "2 3 7", // 4-14
    "1 4 6", // 4-Z15
    "1 5 7", // 4-16
    "3 4 7", // 4-17
    "1 4 7", // 4-18
    "1 4 8", // 4-19
    "1 5 8", // 4-20
    "2 4 6", // 4-21
    "2 4 7", // 4-22
    "2 5 7", // 4-23
    "2 4 8", // 4-24
    "2 6 8", // 4-25
    "3 5 8", // 4-26
    "2 5 8", // 4-27
    "3 6 9", // 4-28
    "1 3 7", // 4-Z29
};

constexpr std::array<std::string_view, 38> Table5 = {
    "1 2 3 4", // 5-1
    "1 2 3 5", // 5-2
    "1 2 4 5", // 5-3
    "1 2 3 6", // 5-4
    "1 2 3 7", // 5-5
    "1 2 5 6", // 5-6
    "1 2 6 7", // 5-7
    "2 3 4 6", // 5-8
    "1 2 4 6", // 5-9
    "1 3 4 6", // 5-10
    "2 3 4 7", // 5-11
    "1 3 5 6", // 5-Z12
    "1 2 4 8", // 5-13
    "1 2 5 7", // 5-14
    "1 2 6 8", // 5-15
    "1 3 4 7", // 5-16
    "1 3 4 8", // 5-Z17
    "1 4 5 7", // 5-Z18
    "1 3 6 7", // 5-19
    "1 5 6 8", // 5-20
    "1 4 5 8", // 5-21
    "1 4 7 8", // 5-22
    "2 3 5 7", // 5-23
    "1 3 5 7", // 5-24
    "2 3 5 8", // 5-25
    "2 4 5 8", // 5-26
    "1 3 5 8", // 5-27
    "2 3 6 8", // 5-28
    "1 3 6 8", // 5-29
    "1 4 6 8", // 5-30
    "1 3 6 9", // 5-31
    "1 4 6 9", // 5-32
    "2 4 6 8", // 5-33
    "2 4 6 9", // 5-34
    "2 4 7 9", // 5-35
    "1 2 4 7", // 5-Z36
    "3 4 5 8", // 5-Z37
    "1 2 5 8", // 5-Z38
};

constexpr std::array<std::string_view, 50> Table6 = {
    "1 2 3 4 5", // 6-1
    "1 2 3 4 6", // 6-2
    "1 2 3 5 6", // 6-Z3
    "1 2 4 5 6", // 6-Z4
    "1 2 3 6 7", // 6-5
    "1 2 5 6 7", // 6-Z6
    "1 2 6 7 8", // 6-7
    "2 3 4 5 7", // 6-8
    "1 2 3 5 7", // 6-9
    "1 3 4 5 7", // 6-Z10
    "1 2 4 5 7", // 6-Z11
    "1 2 4 6 7", // 6-Z12
    "1 3 4 6 7", // 6-Z13
    "1 3 4 5 8", // 6-14
    "1 2 4 5 8", // 6-15
    "1 4 5 6 8", // 6-16
    "1 2 4 7 8", // 6-Z17
    "1 2 5 7 8", // 6-18
    "1 3 4 7 8", // 6-Z19
    "1 4 5 8 9", // 6-20
    "2 3 4 6 8", // 6-21
    "1 2 4 6 8", // 6-22
    "2 3 5 6 8", // 6-Z23
    "1 3 4 6 8", // 6-Z24
    "1 3 5 6 8", // 6-Z25
    "1 3 5 7 8", // 6-Z26
    "1 3 4 6 9", // 6-27
    "1 3 5 6 9", // 6-Z28
    "2 3 6 7 9", // 6-Z29
    "1 3 6 7 9", // 6-30
    "1 4 5 7 9", // 6-31
    "2 4 5 7 9", // 6-32
    "2 3 5 7 9", // 6-33
    "1 3 5 7 9", // 6-34
    "2 4 6 8 10", // 6-35
    "1 2 3 4 7", // 6-Z36
    "1 2 3 4 8", // 6-Z37
    "1 2 3 7 8", // 6-Z38
    "2 3 4 5 8", // 6-Z39
    "1 2 3 5 8", // 6-Z40
    "1 2 3 6 8", // 6-Z41
    "1 2 3 6 9", // 6-Z42
    "1 2 5 6 8", // 6-Z43
    "1 2 5 6 9", // 6-Z44
    "2 3 4 6 9", // 6-Z45
    "1 2 4 6 9", // 6-Z46
    "1 2 4 7 9", // 6-Z47
    "1 2 5 7 9", // 6-Z48
    "1 3 4 7 9", // 6-Z49
    "1 4 6 7 9", // 6-Z50
};

constexpr std::array<std::string_view, 38> Table7 = {
    "1 2 3 4 5 6", // 7-1
    "1 2 3 4 5 7", // 7-2
    "1 2 3 4 5 8", // 7-3
    "1 2 3 4 6 7", // 7-4
    "1 2 3 5 6 7", // 7-5
    "1 2 3 4 7 8", // 7-6
    "1 2 3 6 7 8", // 7-7
    "2 3 4 5 6 8", // 7-8
    "1 2 3 4 6 8", // 7-9
    "1 2 3 4 6 9", // 7-10
    "1 3 4 5 6 8", // 7-11
    "1 2 3 4 7 9", // 7-Z12
    "1 2 4 5 6 8", // 7-13
    "1 2 3 5 7 8", // 7-14
    "1 2 4 6 7 8", // 7-15
    "1 2 3 5 6 9", // 7-16
    "1 2 4 5 6 9", // 7-Z17
    "2 3 4 5 8 9", // 7-Z18
    "1 2 3 6 7 9", // 7-19
    "1 2 5 6 7 9", // 7-20
    "1 2 4 5 8 9", // 7-21
    "1 2 5 6 8 9", // 7-22
    "2 3 4 5 7 9", // 7-23
    "1 2 3 5 7 9", // 7-24
    "2 3 4 6 7 9", // 7-25
    "1 3 4 5 7 9", // 7-26
    "1 2 4 5 7 9", // 7-27
    "1 3 5 6 7 9", // 7-28
    "1 2 4 6 7 9", // 7-29
    "1 2 4 6 8 9", // 7-30
    "1 3 4 6 7 9", // 7-31
    "1 3 4 6 8 9", // 7-32
    "1 2 4 6 8 10", // 7-33
    "1 3 4 6 8 10", // 7-34
    "1 3 5 6 8 10", // 7-35
    "1 2 3 5 6 8", // 7-Z36
    "1 3 4 5 7 8", // 7-Z37
    "1 2 4 5 7 8", // 7-Z38
};

constexpr std::array<std::string_view, 29> Table8 = {
    "1 2 3 4 5 6 7", // 8-1
    "1 2 3 4 5 6 8", // 8-2
    "1 2 3 4 5 6 9", // 8-3
    "1 2 3 4 5 7 8", // 8-4
    "1 2 3 4 6 7 8", // 8-5
    "1 2 3 5 6 7 8", // 8-6
    "1 2 3 4 5 8 9", // 8-7
    "1 2 3 4 7 8 9", // 8-8
    "1 2 3 6 7 8 9", // 8-9
    "2 3 4 5 6 7 9", // 8-10
    "1 2 3 4 5 7 9", // 8-11
    "1 3 4 5 6 7 9", // 8-12
    "1 2 3 4 6 7 9", // 8-13
    "1 2 4 5 6 7 9", // 8-14
    "1 2 3 4 6 8 9", // 8-Z15
    "1 2 3 5 7 8 9", // 8-16
    "1 3 4 5 6 8 9", // 8-17
    "1 2 3 5 6 8 9", // 8-18
    "1 2 4 5 6 8 9", // 8-19
    "1 2 4 5 7 8 9", // 8-20
    "1 2 3 4 6 8 10", // 8-21
    "1 2 3 5 6 8 10", // 8-22
    "1 2 3 5 7 8 10", // 8-23
    "1 2 4 5 6 8 10", // 8-24
    "1 2 4 6 7 8 10", // 8-25
    "1 3 4 5 7 8 10", // 8-26
    "1 2 4 5 7 8 10", // 8-27
    "1 3 4 6 7 9 10", // 8-28
    "1 2 3 5 6 7 9", // 8-Z29
};

constexpr std::array<std::string_view, 12> Table9 = {
    "1 2 3 4 5 6 7 8", // 9-1
    "1 2 3 4 5 6 7 9", // 9-2
    "1 2 3 4 5 6 8 9", // 9-3
    "1 2 3 4 5 7 8 9", // 9-4
    "1 2 3 4 6 7 8 9", // 9-5
    "1 2 3 4 5 6 8 10", // 9-6
    "1 2 3 4 5 7 8 10", // 9-7
    "1 2 3 4 6 7 8 10", // 9-8
    "1 2 3 5 6 7 8 10", // 9-9
    "1 2 3 4 6 7 9 10", // 9-10
    "1 2 3 5 6 7 9 10", // 9-11
    "1 2 4 5 6 8 9 10", // 9-12
};
constexpr std::array<std::span<const std::string_view>, 7> Tables = {
    Table3, Table4, Table5, Table6, Table7, Table8, Table9,
};

constexpr std::array<int, 2> ZRowsOf4And8 = {15, 29};
constexpr std::array<int, 6> ZRowsOf5And7 = {12, 17, 18, 36, 37, 38};
constexpr std::array<int, 30> ZRowsOf6 = {3,  4,  6,  10, 11, 12, 13, 17, 19, 23,
                                          24, 25, 26, 28, 29, 36, 37, 38, 39, 40,
                                          41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

// Row number (from 1) of every row text, one map per table; the rows of a table are distinct.
using RowIndex = std::unordered_map<std::string_view, int>;

const RowIndex &rowIndexOf(int cardinality)
{
    static const std::array<RowIndex, 7> indexes = [] {
        std::array<RowIndex, 7> built;
        for (std::size_t t = 0; t < Tables.size(); ++t)
            for (std::size_t k = 0; k < Tables[t].size(); ++k)
                built[t].emplace(Tables[t][k], static_cast<int>(k) + 1);
        return built;
    }();
    return indexes[static_cast<std::size_t>(cardinality - 3)];
}

template <std::size_t N> bool contains(const std::array<int, N> &rows, int row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

} // namespace

std::span<const std::string_view> SetClassCatalogue(int cardinality)
{
    if (cardinality < 3 || cardinality > 9)
        return {};
    return Tables[static_cast<std::size_t>(cardinality - 3)];
}

bool IsZMarked(int cardinality, int row)
{
    switch (cardinality) {
    case 4:
    case 8:
        return contains(ZRowsOf4And8, row);
    case 5:
    case 7:
        return contains(ZRowsOf5And7, row);
    case 6:
        return contains(ZRowsOf6, row);
    default:
        return false;
    }
}

std::string SetClassName(std::string_view primeText, std::uint8_t cardinality)
{
    if (cardinality < 3 || cardinality > 9)
        return {};
    const RowIndex &index = rowIndexOf(cardinality);
    const auto found = index.find(primeText.substr(std::min<std::size_t>(3, primeText.size())));
    if (found == index.end())
        return {};
    const int row = found->second;
    return NumberToText(cardinality) + (IsZMarked(cardinality, row) ? "-Z" : "-") +
           NumberToText(row);
}
