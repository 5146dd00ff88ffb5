// Copy: what the calculator puts on the clipboard after a sequence of keys.
#include "keys.h"

#include <gtest/gtest.h>

namespace {

struct CopyCase {
    const char *name;
    const char *keys;
    const char *copied;
};

class Copy : public CalculatorFixture, public ::testing::WithParamInterface<CopyCase> {};

// Copy takes the last result, or else the entry, trimmed.
TEST_P(Copy, Copies)
{
    press(GetParam().keys);
    EXPECT_EQ(copiedText(calc), GetParam().copied) << GetParam().keys;
}

// The published prime form of the major triad is 0 3 7, Forte 3-11; its interval vector 001110.
const CopyCase copyCases[] = {
    {"NothingKeyedCopiesNothing", "", ""},
    {"TheEntryBeingKeyedWithoutItsLeadingSpace", "0 4 7", "0 4 7"},
    {"AResultRatherThanTheEntry", "0 4 7 PF", "0 3 7 (3-11)"},
    {"AResultWithNoLeadingSpace", "0 4 7 iV", "001110"},
    {"TheEntryAgainWhenTheKeyLeftNoResult", "0 4 7 PF SC", "0 4 7"},
    {"NothingAfterTheProcessorWindowIsCleared", "0 4 7 PF ClearProcessor", ""},
};

INSTANTIATE_TEST_SUITE_P(Keys, Copy, ::testing::ValuesIn(copyCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
