// Arabic keyboard — the keys write into our own text box.
#include "sink/TextBoxSink.h"

#include "textwin/EditOps.h"

void TextBoxSink::typeText(const QString &text) {
    EditOps::TypeText(text);
}

void TextBoxSink::deleteBack() {
    EditOps::DeleteBack();
}
