// Arabic keyboard — our own text box while it has the focus, else elsewhere.
#pragma once

#include "sink/TextSink.h"

#include <functional>

// Asks at every keystroke, so the user can move between our text window and
// other programs while the keyboard stays as it is.
class RoutingSink : public TextSink {
public:
    RoutingSink(TextSink &own, TextSink &other, std::function<bool()> ownHasFocus)
        : m_own(own), m_other(other), m_ownHasFocus(std::move(ownHasFocus)) {}

    void typeText(const QString &text) override { target().typeText(text); }
    void deleteBack() override { target().deleteBack(); }

private:
    TextSink &target() const { return m_ownHasFocus() ? m_own : m_other; }

    TextSink &m_own;
    TextSink &m_other;
    std::function<bool()> m_ownHasFocus;
};
