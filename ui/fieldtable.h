// The engine's fields laid out for people, shared by the Set, Row and Contour windows.
#pragma once

#include "theory/fields.h"

#include <QString>

// A two-column table: each field's label beside its value, an empty answer as "none", a list of
// lists one list a line (as are several voice leadings), and a field's note on a line of its own
// under the value.
QString fieldTableHtml(const Fields &fields);
