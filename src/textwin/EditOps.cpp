// Arabic keyboard — the editing operations the keyboard window calls.
#include "textwin/EditOps.h"

#include "textwin/FrmTxt.h"
#include "textwin/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

namespace {
TextBox *txt() {
    return DefaultInstance<FrmTxt>::get()->txt();
}

// The units [start, start + length) that delete-back removes before the
// caret p > 0: one unit, but never half of a surrogate pair.
std::pair<int, int> unitBefore(const TextBox *box, int p) {
    const int from = qMax(0, p - 2);
    const QString around = box->mid(from, p + 1 - from);
    const int caret = p - from; // index in `around` of the unit after the caret
    const QChar before = around.at(caret - 1);
    if (before.isLowSurrogate() && caret == 2 && around.at(0).isHighSurrogate())
        return {p - 2, 2};
    if (before.isHighSurrogate() && caret < around.size() && around.at(caret).isLowSurrogate())
        return {p - 1, 2};
    return {p - 1, 1};
}
} // namespace

void EditOps::TypeText(const QString &text) {
    TextBox *box = txt();
    box->setSelText(box->selText() + text);
}

void EditOps::DeleteBack() {
    TextBox *box = txt();
    if (box->selLength() == 0) {
        const int p = box->selStart();
        if (p == 0)
            return;
        const auto [start, length] = unitBefore(box, p);
        box->setSelStart(start);
        box->setSelLength(length);
    }
    box->setSelText(QString());
}

void EditOps::ClearText() {
    txt()->setText(QString());
}

void EditOps::CopyAll() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(txt()->text());
}

void EditOps::SelectAll() {
    TextBox *box = txt();
    box->setSelStart(0);
    box->setSelLength(box->length());
}
