#include "analysis.h"

#include "catalogue.h"
#include "listing.h"
#include "setfacts.h"
#include "settext.h"

#include <array>

namespace {

// The operators of one kind (transpositions or inversions, numbered 0..11) that map the set
// onto itself, each written " k", as the kind's rule reads them from the kind's vector.
std::string selfMaps(DecimalNoteList &list, std::string (NoteList::*vector)(),
                     bool (*mapsOntoItself)(std::string_view, int, int))
{
    list.RemoveDuplicates();
    const int n = list.GetCount();
    const std::string v = (list.*vector)();
    std::string operators;
    for (int k = 0; k < 12; ++k)
        if (mapsOntoItself(v, n, k))
            operators.append(" ").append(NumberToText(k));
    return operators;
}

std::string primeFormWithName(DecimalNoteList &list)
{
    list.PrimeForm();
    std::string text = SetTextOf(list);
    // The catalogue names 3 to 9 elements and gives "" for any other count.
    if (const std::string name = SetClassName(text, static_cast<std::uint8_t>(list.GetCount()));
        !name.empty())
        text.append(" (").append(name).append(")");
    return text;
}

char compactDigit(int pc) { return pc < 10 ? static_cast<char>('0' + pc) : static_cast<char>('A' + pc - 10); }

void appendSetText(std::string &text, const PitchClassSequence &pcs)
{
    for (const int pc : pcs) {
        text += ' ';
        AppendNumberText(text, pc);
    }
}

// The bits of levels, each written " k".
std::string levelsText(std::uint16_t levels)
{
    std::string text;
    for (int k = 0; k < 12; ++k)
        if (levels & (1u << k))
            text.append(" ").append(NumberToText(k));
    return text;
}

std::string axesText(std::uint16_t indices)
{
    std::string axes;
    for (int s = 0; s < 12; ++s) {
        if (!(indices & (1u << s)))
            continue;
        const int a = s / 2;
        const int b = (a + 6) % 12;
        const int a2 = (s + 1) / 2;
        const int b2 = (a2 + 6) % 12;
        if (s % 2 == 0)
            axes += ' ' + NumberToText(a) + '-' + NumberToText(b);
        else
            axes += ' ' + NumberToText(a) + '/' + NumberToText(a2) + '-' + NumberToText(b) + '/' +
                    NumberToText(b2);
    }
    return axes.empty() ? std::string(" ") : axes;
}

void appendCompact(CompactText &text, std::string_view part)
{
    for (const char c : part)
        text.chars[text.size++] = c;
}

} // namespace

std::string CompactElements(const NoteList &list)
{
    std::string characters;
    characters.reserve(list.Items.size());
    for (const std::int32_t item : list.Items)
        characters += item < 10 ? static_cast<char>('0' + item) : static_cast<char>('A' + item - 10);
    return characters;
}

std::string AnalyseDirectly(SetAnalysis analysis, DecimalNoteList &list)
{
    switch (analysis) {
    case SetAnalysis::NormalForm:
        list.NormalForm();
        return SetTextOf(list);
    case SetAnalysis::PrimeForm:
        return primeFormWithName(list);
    case SetAnalysis::IntervalVector:
        return list.IntervalVector();
    case SetAnalysis::IndexVector:
        return list.IndexVector();
    case SetAnalysis::TranspositionalSymmetry:
        return selfMaps(list, &NoteList::IntervalVector, MapsOntoItselfUnderTransposition);
    case SetAnalysis::InversionalSymmetry:
        return selfMaps(list, &NoteList::IndexVector, MapsOntoItselfUnderInversion);
    case SetAnalysis::SymmetryAxes:
        return list.SymmetryAxes();
    case SetAnalysis::Member:
        return CompactSetText(AnalyseDirectly(SetAnalysis::NormalForm, list));
    case SetAnalysis::ClassKey:
        return CompactSetText(primeFormWithName(list));
    }
    return {};
}

std::string AnalysisOfSet(SetAnalysis analysis, PitchClassSet set)
{
    const SetFacts &facts = FactsOf(set);
    const SetClassFacts &c = ClassFacts(facts.classIndex);
    std::string text;
    switch (analysis) {
    case SetAnalysis::NormalForm:
        appendSetText(text, NormalFormOf(set));
        return text;
    case SetAnalysis::PrimeForm:
        appendSetText(text, c.prime.Members());
        if (c.catalogued)
            text.append(" (").append(c.Name()).append(")");
        return text;
    case SetAnalysis::IntervalVector:
        for (const int count : c.intervalVector)
            text += VectorDigit(count);
        return text;
    case SetAnalysis::IndexVector:
        for (int s = 0; s < 12; ++s)
            text += VectorDigit(facts.IndexVectorEntry(s));
        return text;
    case SetAnalysis::TranspositionalSymmetry:
        return levelsText(c.transpositionLevels);
    case SetAnalysis::InversionalSymmetry:
        return levelsText(facts.inversionIndices);
    case SetAnalysis::SymmetryAxes:
        return axesText(facts.inversionIndices);
    case SetAnalysis::Member:
        return std::string(CompactMember(set).View());
    case SetAnalysis::ClassKey:
        return std::string(CompactClassKey(set).View());
    }
    return text;
}

CompactText CompactMember(PitchClassSet set)
{
    CompactText text;
    for (const int pc : NormalFormOf(set))
        text.chars[text.size++] = compactDigit(pc);
    return text;
}

CompactText CompactClassKey(PitchClassSet set)
{
    const SetClassFacts &c = ClassOf(set);
    CompactText text;
    for (const int pc : c.prime.Members())
        text.chars[text.size++] = compactDigit(pc);
    if (c.catalogued) {
        appendCompact(text, "(");
        appendCompact(text, c.Name());
        appendCompact(text, ")");
    }
    return text;
}
