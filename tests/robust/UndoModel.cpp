// Arabic keyboard tests — the edit history a user undoes and redoes.
#include "UndoModel.h"

void UndoModel::reset() {
    m_states = {State{QString(), false}};
    m_now = 0;
}

void UndoModel::record(const QString &text, bool typed) {
    m_states.resize(m_now + 1);
    m_states.append(State{text, typed});
    ++m_now;
}

bool UndoModel::undoTo(const QString &shown) {
    if (m_now == 0)
        return shown == current();
    // Back one step, and further only while the steps undone were typing.
    for (int j = m_now - 1; j >= 0; --j) {
        if (m_states[j].text == shown) {
            m_now = j;
            return true;
        }
        if (!m_states[j].typed || !m_states[j + 1].typed)
            break;
    }
    return false;
}

bool UndoModel::redoTo(const QString &shown) {
    const int last = int(m_states.size()) - 1;
    if (m_now == last)
        return shown == current();
    for (int j = m_now + 1; j <= last; ++j) {
        if (m_states[j].text == shown) {
            m_now = j;
            return true;
        }
        if (!m_states[j].typed || j == last || !m_states[j + 1].typed)
            break;
    }
    return false;
}
