// The JSON form of the card, of a comparison and of a row, built from the engine's field list
// with nlohmann-json. Only the command-line programs write JSON; the engine knows nothing of it.
#pragma once

#include "theory/fields.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string>

using Json = nlohmann::ordered_json;

// A field's value: lists as arrays, a matrix as an object of its cells and labels, a field that
// does not apply, or a value no relation gives (no Z-partner), as null.
Json JsonOf(const FieldValue &value);
// One member per field, in the list's order.
Json JsonOf(const Fields &fields);

Json CardJson(const SetCard &card);
// The card's members, then "with" (Y's pitch classes, repeats dropped) and "relations".
Json ComparisonJson(const SetCard &x, std::span<const int> y);
// Adds "with" and "relations" of x and y to document, which holds x's card.
void AddComparison(Json &document, std::span<const int> x, std::span<const int> y);
Json RowJson(const RowProperties &row);

// Sets document to the fields' object. When it already holds the same keys in the same order
// its members, arrays and strings are refilled in place, so a batch reusing one document
// allocates next to nothing per line; otherwise it is rebuilt.
void AssignJson(Json &document, const Fields &fields);

// document on one line ending in LF, with ", " between items and ": " after keys, and every
// decimal with DecimalPlaces digits, as the text forms write it.
std::string JsonLine(const Json &document);
// Appends JsonLine(document) to out.
void AppendJsonLine(const Json &document, std::string &out);
