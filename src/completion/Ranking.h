// Arabic keyboard — word completion: which words to offer, best first.
#pragma once

#include "completion/LearnedWords.h"
#include "completion/WordLists.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// Ranks whole words for the word that ends the text before the caret: by
// how often the user wrote them (after the word before it, and lately),
// then by how common they are (after the word before, then at all), then
// from the dictionary, whose words only the counts can confirm; between
// words, the words that followed the word before. Matching is blind to
// harakat, tatweel and the spellings of hamza on alef, of alef maksura and
// of teh marbuta; the usual prefixes (و ف ب ل ك ال and their combinations,
// and the future's س) are put before any known stem (only و and ف before a
// preposition, a particle or a pronoun), and the attached pronouns after
// one.
// Spellings that differ only in their marks are offered once, and so are
// those of hamza, alef maksura and teh marbuta of one word, in its standard
// spelling. What it offers depends only on the lists, the learned words and the
// text; it keeps nothing of one request for the next but how common the
// learned words it looked at are in the lists.
class Ranker {
public:
    Ranker(std::shared_ptr<const WordLists> lists, int places);
    // The dictionary, once read: until then, words come from the rest.
    void setDictionary(std::shared_ptr<const HunspellDictionary> dictionary) {
        m_dictionary = std::move(dictionary);
        m_inDictionary.clear();
    }

    // At most `places` words, each in its proper spelling; none when the
    // text does not end in a word and no word is before the caret either.
    QStringList rank(const LearnedWords &learned, QStringView textBeforeCaret) const;

private:
    class Ranking;
    void offerNextWords(const LearnedWords &learned, const QString &previous,
                        Ranking &ranking) const;
    void offerFollowers(const LearnedWords &learned, const QString &previous, QStringView key,
                        Ranking &ranking) const;
    void offerCompletions(const LearnedWords &learned, QStringView typed, const QString &key,
                          const QString &previous, Ranking &ranking) const;
    // Of two spellings that fold alike, above 0 when `word` is the one to
    // show rather than `than`, below when not, 0 when neither: the user's
    // own (the more used), else the dictionary's, else the more counted.
    int standardness(const LearnedWords &learned, const QString &word, const QString &than) const;
    // Whether two spellings that fold alike are two words: both the user's
    // own, a preposition, particle or pronoun ("أن" and "إن"), or a stem
    // with the pronoun heh beside a word in teh marbuta.
    bool areTwoWords(const LearnedWords &learned, const QString &one, const QString &other) const;
    // Whether the dictionary has this spelling, remembered.
    bool inDictionary(const QString &word) const;
    // Uses of a learned word, more for one used a moment ago or common in
    // prose.
    double usesNow(const LearnedWords &learned, const QString &word, int uses) const;
    // More than 1 for a word common in prose.
    double commonness(const QString &word) const;

    std::shared_ptr<const WordLists> m_lists;
    std::shared_ptr<const HunspellDictionary> m_dictionary;
    int m_places;
    mutable QHash<QString, double> m_commonness; // of the learned words looked at
    mutable QHash<QString, bool> m_inDictionary; // of the spellings that met
};
