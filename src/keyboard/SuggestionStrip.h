// Arabic keyboard — the row of suggested words below the keys.
#pragma once

#include "completion/Engine.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class TextBox;

// Up to five words for the word that ends at the caret of the text box it
// follows; clicking one writes the rest of that word and a space as one
// undoable edit. It follows every change of text or caret, whoever made it.
class SuggestionStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int rowHeight = 30; // pixels

    SuggestionStrip(Engine::Sources sources, QWidget *parent);

    // Follows this text box from now on; the same box again changes nothing.
    void follow(TextBox *txt);
    void forgetLearnedWords() { m_engine.forget(); }
    QStringList words() const { return m_words; }

private:
    void refresh(Engine::Change change = Engine::Change::Unknown);
    void choose(int index);

    Engine m_engine;
    QPointer<TextBox> m_txt;
    QList<QPushButton *> m_buttons;
    QStringList m_words;
    bool m_choosing = false;
};
