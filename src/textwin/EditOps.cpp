// Arabic keyboard — the editing operations the keyboard window calls.
#include "textwin/EditOps.h"

#include "textwin/FrmTxt.h"
#include "textwin/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
TextBox *txt() {
    return DefaultInstance<FrmTxt>::get()->txt();
}

} // namespace

void EditOps::TypeText(const QString &text) {
    TextBox *box = txt();
    box->setSelText(box->selText() + text);
}

void EditOps::DeleteBack() {
    txt()->deleteBack();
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
