// Arabic keyboard tests — the edit history a user undoes and redoes.
#pragma once

#include <QList>
#include <QString>

// Snapshots of the text, one per edit. Each key click, delete-back, clear,
// paste, cut or Enter is one undo step; a run of characters typed on the
// physical keyboard may undo as one, which is the toolkit's choice, so an
// undo may skip back over typing steps but over nothing else.
class UndoModel {
public:
    UndoModel() { reset(); }

    void reset();
    // Records the text an edit produced; typed runs may merge.
    void record(const QString &text, bool typed);

    // The text the box shows after an undo (redo) must be one the model
    // allows; it becomes the current state. False if it allows none.
    bool undoTo(const QString &shown);
    bool redoTo(const QString &shown);

    const QString &current() const { return m_states[m_now].text; }

private:
    struct State {
        QString text;
        bool typed; // made by typing on the physical keyboard
    };
    QList<State> m_states;
    int m_now = 0;
};
