// The reader's account of a text, in the language of the windows.
#pragma once

#include "calc/pitchsequence.h"
#include "calc/setreader.h"

#include <QString>

QString readerAccount(const SetReading &reading);
QString readerAccount(const PitchSequenceReading &reading);
// The same, of the messages of an account (briefAccount's).
QString readerAccount(const std::vector<ReaderMessage> &account);
// A text of the reader's own (a rule's name), translated.
QString readerText(std::string_view text);
