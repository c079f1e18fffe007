// Arabic keyboard — keys to another program, and a note of what they typed.
#pragma once

#include "sink/TextSink.h"
#include "sink/TypedText.h"

#include <functional>

// Passes each key on to the wrapped sink first, then notes it under the window that has the focus
// at that moment. It keeps references only, so the sink and the note must outlive it.
class TrackingSink : public TextSink {
public:
    TrackingSink(TextSink &sink, TypedText &typed, std::function<WId()> focusedWindow)
        : m_sink(sink), m_typed(typed), m_focusedWindow(std::move(focusedWindow)) {}

    void typeText(const QString &text) override {
        m_sink.typeText(text);
        m_typed.typed(m_focusedWindow(), text);
    }
    void deleteBack() override {
        m_sink.deleteBack();
        m_typed.deletedBack(m_focusedWindow());
    }

private:
    TextSink &m_sink;
    TypedText &m_typed;
    std::function<WId()> m_focusedWindow;
};
