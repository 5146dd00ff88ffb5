// The report of a contour, declared once: each field with its key (the text form's name and the
// JSON key), a label for people and its value, from a sequence of pitches as the sequence reader
// read it, and, compared with a second sequence, their similarity. The text form is written
// here; the JSON form and any panel read the same list. Standard C++ only.
#pragma once

#include "calc/pitchsequence.h"
#include "theory/fields.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The name of the rule prime_form follows.
inline constexpr std::string_view PrimeFormRule = "Marvin & Laprade 1987";

// The fields of the contour of sequence (a reading that was not refused), in the order every
// form lists them: read_as, cseg, com, cas, casv, ccvi, ccvii, inversion, retrograde,
// retrograde_inversion, prime_form, prime_form_rule, class_prime, reduction, depth; then, with
// a second sequence, with_read_as, with_cseg, csim ("5/6": agreeing comparisons over all),
// csim_value, and csim_reason, why csim is not defined (n/a when it is).
Fields ContourReportFields(const PitchSequenceReading &sequence,
                           const PitchSequenceReading *with = nullptr);

// The report's field whose key or label (in either case) is name, and what it shows (Set for a
// sequence: the cseg, its forms, primes and reduction); nullopt for none.
std::optional<NamedField> ContourFieldNamed(std::string_view name);

// One "key: value" line per field, each ending in LF; an empty list (the series of one point)
// reads "none".
std::string ContourFieldsText(const Fields &fields);
