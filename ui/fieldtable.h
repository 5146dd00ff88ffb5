// The engine's fields laid out for people, shared by the Set, Row and Contour windows.
#pragma once

#include "theory/fields.h"

#include <QLatin1StringView>
#include <QString>

// Whether the names of set classes a table shows are links (to ClassLinkPrefix and the name).
enum class ClassLinks { None, Shown };
inline constexpr QLatin1StringView ClassLinkPrefix("setclass:");

// A two-column table: each field's label beside its value, an empty answer as "none", a list of
// lists one list a line (as are several voice leadings), and a field's note on a line of its own
// under the value.
QString fieldTableHtml(const Fields &fields, ClassLinks links = ClassLinks::None);

// The set class a link of fieldTableHtml names ("3-11B"); empty for any other link.
QString linkedClassName(const QString &link);

// The same fields as a screen reader is to hear them: "label: value" a line, a note after its
// value.
QString fieldTableSpoken(const Fields &fields);
