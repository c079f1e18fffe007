// Arabic keyboard — which words to offer, and what choosing one writes.
#include "suggestions/SuggestionController.h"

#include "completion/Normaliser.h"
#include "typing/InputContext.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace {
// A word is never longer than this; the completer needs only the end of the
// text, however long the text is.
constexpr int tail = 64;

// Posted behind the paints a change asked for, which Qt posts at low
// priority too, in order.
const QEvent::Type followChange = QEvent::Type(QEvent::registerEventType());
} // namespace

SuggestionController::SuggestionController(Completer &completer, InputContext &context,
                                           QObject *parent)
    : QObject(parent), m_completer(completer), m_context(context) {
    connect(&context, &InputContext::changed, this, [this] {
        if (!m_deferring) {
            refresh();
        } else if (!std::exchange(m_pending, true)) {
            QCoreApplication::postEvent(this, new QEvent(followChange), Qt::LowEventPriority);
        }
    });
}

void SuggestionController::followAfterPaint(const std::function<void()> &edit) {
    if (!m_active) {
        edit();
        return;
    }
    m_deferring = true;
    edit();
    m_deferring = false;
}

bool SuggestionController::event(QEvent *event) {
    if (event->type() != followChange)
        return QObject::event(event);
    if (m_pending)
        refresh();
    return true;
}

void SuggestionController::setActive(bool on) {
    m_active = on;
    refresh();
}

void SuggestionController::readWordLists() {
    // The words come in two steps: the dictionary a moment after the rest.
    m_completer.prepare().then(this, [this] { refresh(); });
    m_completer.listsRead().then(this, [this] { refresh(); });
}

void SuggestionController::refresh(Completer::Change change) {
    if (m_choosing)
        return;
    // Whatever waited is seen now.
    m_pending = false;
    QStringList words;
    if (m_active && m_context.hasCaret()) {
        const QString before = m_context.textBeforeCaret(tail);
        // Asked, never told: nothing typed into another program is learned.
        if (m_context.learnsWords())
            m_completer.observe(before, m_context.caretPosition() - before.size(), change);
        // Nothing until the word lists are read; they are never read here.
        words = m_completer.suggestions(before);
    }
    if (words == m_words)
        return;
    m_words = words;
    emit wordsChanged(m_words);
}

void SuggestionController::forget(const QString &word) {
    m_completer.forget(word);
    refresh();
}

void SuggestionController::choose(const QString &word) {
    if (!m_active || !m_context.hasCaret() || word.isEmpty())
        return;
    const QString before = m_context.textBeforeCaret(tail);
    // The words shown may be for another window than the one focused now.
    if (!m_completer.suggestions(before).contains(word)) {
        refresh();
        return;
    }
    const int typed = int(Normaliser::trailingWord(before).size());
    // With the caret inside a word the chosen word replaces all of it, not
    // only its start; at the start of a word it goes before that word.
    const QString after = m_context.textAfterCaret(tail + 1);
    const int rest = typed ? int(Normaliser::leadingWord(after).size()) : 0;
    // A space already after the word is not doubled: the caret goes past it.
    const int spaced = after.mid(rest, 1) == u" " ? 1 : 0;
    // The typed part is written again in the word's own spelling, in the
    // same edit, so one undo brings back what the user had typed. The completer
    // sees only the result, so it learns the word as finished.
    m_choosing = true;
    m_context.replace(typed, rest + spaced, word + u' ');
    m_choosing = false;
    refresh(Completer::Change::WrittenAtCaret);
}
