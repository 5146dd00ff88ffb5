#include "score/score.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

ScoreTime invalidTime()
{
    return ScoreTime{0, 0};
}

// num / den in lowest terms, invalid when it does not fit in 64 bits; den > 0.
ScoreTime reduced(__int128 num, __int128 den)
{
    __int128 x = num < 0 ? -num : num, y = den;
    while (y != 0) {
        const __int128 r = x % y;
        x = y;
        y = r;
    }
    const __int128 g = x == 0 ? den : x;
    const __int128 n = num / g, d = den / g;
    constexpr __int128 limit = INT64_MAX;
    if (n > limit || n < -limit || d > limit)
        return invalidTime();
    return ScoreTime{static_cast<std::int64_t>(n), static_cast<std::int64_t>(d)};
}

// a * d + c * b over b * d, in 128 bits so that no sum of two valid times overflows first.
ScoreTime combine(ScoreTime a, ScoreTime b, int sign)
{
    if (!a.valid() || !b.valid())
        return invalidTime();
    // Times in one denominator, as a part's notes mostly are, add in 64 bits.
    std::int64_t sum = 0;
    if (a.den == b.den && !(sign > 0 ? __builtin_add_overflow(a.num, b.num, &sum)
                                     : __builtin_sub_overflow(a.num, b.num, &sum)))
        return a.den == 1 ? ScoreTime{sum, 1} : ScoreTime::make(sum, a.den);
    // Others too while the cross products fit, as nearly all times of a score do: 128-bit
    // division is slow.
    std::int64_t left = 0, right = 0, den = 0;
    if (!__builtin_mul_overflow(a.num, b.den, &left) &&
        !__builtin_mul_overflow(b.num, a.den, &right) &&
        !__builtin_mul_overflow(a.den, b.den, &den) &&
        !(sign > 0 ? __builtin_add_overflow(left, right, &sum)
                   : __builtin_sub_overflow(left, right, &sum)) &&
        sum != INT64_MIN)
        return ScoreTime::make(sum, den);
    const __int128 num =
        static_cast<__int128>(a.num) * b.den + sign * static_cast<__int128>(b.num) * a.den;
    return reduced(num, static_cast<__int128>(a.den) * b.den);
}

} // namespace

ScoreTime ScoreTime::make(std::int64_t num, std::int64_t den)
{
    if (den == 0 || num == INT64_MIN || den == INT64_MIN)
        return invalidTime();
    if (den == 1)
        return ScoreTime{num, 1};
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t g = std::gcd(num, den);
    return ScoreTime{num / g, den / g};
}

ScoreTime ScoreTime::operator+(ScoreTime other) const
{
    return combine(*this, other, 1);
}
ScoreTime ScoreTime::operator-(ScoreTime other) const
{
    return combine(*this, other, -1);
}

ScoreTime ScoreTime::operator/(ScoreTime other) const
{
    if (!valid() || !other.valid() || other.num == 0)
        return invalidTime();
    if (den == 1 && other.den == 1)
        return make(num, other.num);
    const __int128 top = static_cast<__int128>(num) * other.den;
    const __int128 bottom = static_cast<__int128>(den) * other.num;
    return bottom < 0 ? reduced(-top, -bottom) : reduced(top, bottom);
}

std::strong_ordering ScoreTime::crossCompare(const ScoreTime &other) const
{
    return static_cast<__int128>(num) * other.den <=> static_cast<__int128>(other.num) * den;
}

std::string ScoreTime::text() const
{
    if (!valid())
        return "?";
    return den == 1 ? std::to_string(num) : std::to_string(num) + "/" + std::to_string(den);
}

std::int64_t ScoreTime::ticks(std::int64_t perQuarter) const
{
    if (!valid())
        return 0;
    const __int128 scaled = static_cast<__int128>(num) * perQuarter;
    const __int128 half = den / 2;
    const __int128 q = scaled >= 0 ? (scaled + half) / den : -((-scaled + half) / den);
    return static_cast<std::int64_t>(q);
}

void SortScore(Score &score)
{
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const ScoreNote &a, const ScoreNote &b) {
                         if (a.onset != b.onset)
                             return a.onset < b.onset;
                         return std::tie(a.part, a.pitch) < std::tie(b.part, b.pitch);
                     });
}

ScoreTime TimeSignature::length() const
{
    return valid() ? ScoreTime::make(4 * static_cast<std::int64_t>(beats), beatType) : ScoreTime{};
}

void ScoreReading::warn(std::string warning)
{
    if (warnings.size() < MaxScoreWarnings)
        warnings.push_back(std::move(warning));
    else
        ++moreWarnings;
}

std::string ScoreLabel(std::string_view text)
{
    if (text.size() <= MaxLabelBytes)
        return std::string(text);
    std::size_t cut = MaxLabelBytes - 3;
    // Back to the first byte of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}
