// Arabic keyboard benchmarks — how many clicks word completion saves.
#pragma once

#include <QString>

#include <vector>

class Completer;

// Simulates a user writing a text with the keyboard: one click a character,
// one more for each change of layer the next character needs, one for a line
// break; with suggestions, a click on the word being written (when the
// completer offers it exactly) writes the rest of it and the space after it.
// The completer's word lists must be read already.
// The layer of a character comes from the key table; a character no key
// types is dropped from the text and costs nothing.
class Evaluator {
public:
    struct Counts {
        qsizetype chars = 0;
        qsizetype clicksWithout = 0;
        qsizetype clicksWith = 0;
        double saved() const {
            return clicksWithout ? 1.0 - double(clicksWith) / double(clicksWithout) : 0.0;
        }
    };

    // What one word of the text cost: the clicks spent on its letters and
    // on the suggestion that finished it, if one did.
    struct Spent {
        QString word;
        int clicks = 0;
        int typed = 0; // letters typed before it was offered, or all of them
        bool offered = false;
    };

    explicit Evaluator(Completer &completer) : m_completer(completer) {}

    // Lets the completer learn the text as if the user had written it.
    void learn(const QString &text);
    // With `spent`, what each word of the text cost is appended to it.
    Counts run(const QString &text, std::vector<Spent> *spent = nullptr);
    // The text as the keyboard can write it: line breaks as one LF, every
    // character no key types left out.
    static QString typable(const QString &text);

private:
    Completer &m_completer;
};
