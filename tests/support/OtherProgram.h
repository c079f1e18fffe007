// Arabic keyboard tests — another program's text box, as the keys reach it.
#pragma once

#include "typing/Keystrokes.h"

#include <QStringList>

// What it holds, and every keystroke in order; its window has the focus
// while `focused` says so.
struct OtherProgram : Keystrokes {
    QString text;
    QStringList strokes;
    WId focused = 7;
    // What its route cannot type, and what the user could do about it.
    QString untypable;
    QString whatToDo;

    void typeText(const QString &typed) override {
        text += typed;
        strokes << typed;
    }
    void deleteBack() override {
        text.chop(1);
        strokes << QStringLiteral("BackSpace");
    }
    WId focusedWindow() override { return focused; }
    QString cannotType(const QString &asked) const override {
        QString missing;
        for (const QChar c : asked)
            if (untypable.contains(c) && !missing.contains(c))
                missing += c;
        return missing;
    }
    QString remedy() const override { return whatToDo; }
    // The desktop could not type these.
    void refuse(const QString &characters) { tellUntypable(characters); }
};
