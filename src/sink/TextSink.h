// Arabic keyboard — where the keys write.
#pragma once

#include <QString>

// The keyboard types through this and never learns where the text goes: our
// own text box, or the window that has the keyboard focus.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void typeText(const QString &text) = 0;
    virtual void deleteBack() = 0;
};
