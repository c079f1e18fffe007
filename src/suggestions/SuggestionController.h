// Arabic keyboard — which words to offer, and what choosing one writes.
#pragma once

#include "completion/Completer.h"

#include <QObject>
#include <QStringList>

#include <functional>

class InputContext;

// Follows the input context: up to five words for the word that ends at its
// caret, and a chosen word written there in place of what was typed of it,
// with a space after, as one edit. It alone tells the completer what to learn,
// and only from a context that may be learned from.
class SuggestionController : public QObject {
    Q_OBJECT

public:
    SuggestionController(Completer &completer, InputContext &context, QObject *parent = nullptr);

    // Off, it follows nothing and offers nothing: no word is learned while
    // the user has not asked for suggestions.
    void setActive(bool on);
    QStringList words() const { return m_words; }

    void choose(const QString &word);
    // Forgets a word the completer learned, and offers again without it.
    void forget(const QString &word);
    // Starts reading the completer's word lists on a thread of their own; the
    // words follow once they are read.
    void readWordLists();
    // Runs `edit` (a key's), and follows what it changed only once what the
    // edit left to paint has painted: the letter shows before the row that
    // follows it is worked out. Any other change is followed at once.
    void followAfterPaint(const std::function<void()> &edit);

protected:
    bool event(QEvent *event) override;

signals:
    void wordsChanged(const QStringList &words);

private:
    void refresh(Completer::Change change = Completer::Change::Unknown);

    Completer &m_completer;
    InputContext &m_context;
    QStringList m_words;
    bool m_active = false;
    bool m_choosing = false;
    bool m_deferring = false;
    bool m_pending = false; // a change waits for the paints before it
};
