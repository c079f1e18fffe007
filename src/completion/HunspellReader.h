// Arabic keyboard — the word forms of a hunspell dictionary.
#pragma once

#include <QString>

#include <functional>

// Reads a hunspell .dic with its .aff and hands over every stem and every
// form its suffix rules make of it. Prefix rules are left out: the
// completion engine puts the usual prefixes in front of any stem itself.
namespace HunspellReader {

enum class Form { Stem, Suffixed };

// False when either file cannot be read; nothing is handed over then.
bool read(const QString &dicPath, const QString &affPath,
          const std::function<void(QStringView word, Form form)> &take);

} // namespace HunspellReader
