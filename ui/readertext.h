// The reader's account of a text, in the language of the windows.
#pragma once

#include "calc/pitchsequence.h"
#include "calc/setreader.h"

#include <QString>

QString readerAccount(const SetReading &reading);
QString readerAccount(const PitchSequenceReading &reading);
