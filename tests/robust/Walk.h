// Arabic keyboard tests — a random walk of user actions on the real text box,
// checked step by step against the model.
#pragma once

#include "TextModel.h"
#include "UndoModel.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <random>

class FrmKeys;
class TextBox;
struct KeyCap;

class Walk {
public:
    enum class Op {
        Key,
        Space,
        Tab,
        Enter,
        DeleteBack,
        Clear,
        CopyAll,
        Shift, // keyboard window
        Select,
        CtrlA,
        Type,
        Return,
        Backspace,
        PasteForeign,
        Paste,
        Copy,
        Cut,
        Undo,
        Redo, // in the text box
        CloseTextWindow,
    };
    // Raw draws, resolved against the text when the step runs, so any
    // subsequence of a walk is a walk too.
    struct Step {
        Op op;
        quint32 a, b;
    };
    struct Failure {
        int step = -1; // index of the step after which box and model differ
        QString why;
    };

    explicit Walk(FrmKeys *keys) : m_keys(keys) {}

    // Steps written by hand, for sequences worth keeping.
    static Step key(int index) { return {Op::Key, quint32(index - 1), 0}; }
    static Step select(int start, int length) {
        return {Op::Select, quint32(start), quint32(length)};
    }
    static Step typing(const QString &text);
    static Step pasting(const QString &foreign);
    static Step step(Op op) { return {op, 0, 0}; }

    Step draw(std::mt19937_64 &rng) const;
    // Plays the steps from an empty text window; stops at the first
    // disagreement. With `log`, writes each step as it runs.
    Failure play(const QList<Step> &steps, QString *log = nullptr);
    // The shortest failing subsequence found within the time budget.
    QList<Step> shrink(QList<Step> steps, int seconds);

    void reset();
    // One step, the event loop, then the comparison: empty when box and
    // model agree.
    QString run(const Step &step, QString *what = nullptr);

private:
    // Runs one step on the box and the model; returns what it did.
    QString apply(const Step &step);
    QString disagreement() const;
    TextBox *box() const;
    int position(quint32 draw, int from) const;
    void click(const QString &name);
    bool shifted() const;
    void clickKey(const KeyCap &key);
    void showTextWindow();
    void keyInBox(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void typeInBox(const QString &text);
    void edited(const QString &before, bool typed);
    QString undoOrRedo(bool undo, bool altKeys);

    FrmKeys *m_keys;
    TextModel m_model;
    UndoModel m_history;
    QString m_checkClipboard; // what the clipboard must hold after this step
    bool m_clipboardChecked = false;
    QString m_historyFault; // an undo or redo that reached no earlier state
    QString m_controlFault; // a control the step did not find at its place
};

Q_DECLARE_METATYPE(QList<Walk::Step>)

// Writes a string so that line breaks and characters beyond ASCII show.
QString visible(const QString &text);
