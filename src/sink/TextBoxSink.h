// Arabic keyboard — the keys write into our own text box.
#pragma once

#include "sink/TextSink.h"

// The text window's editing operations, unchanged.
class TextBoxSink : public TextSink {
public:
    void typeText(const QString &text) override;
    void deleteBack() override;
};
