// Arabic keyboard — where the keys write now: our text box, or other windows.
#pragma once

#include "sink/PressWatch.h"
#include "sink/TextBoxSink.h"
#include "sink/TypedText.h"
#include "sink/TypingElsewhere.h"

#include <qwindowdefs.h>

#include <functional>
#include <memory>

class RoutingSink;
class TrackingSink;
class X11TypingSink;

// Holds the sinks and switches between them at run time. Typing into the
// focused window leaves our own text window its exact contract while it has
// the focus.
class TypingTarget : public TypingElsewhere {
public:
    // `ownWindow`: our text window while it is shown, else 0. It has the
    // focus when the X server says so: the toolkit learns of a change of
    // focus late, and misses one while a menu of ours is open.
    // `likely`: what the keys type, so that typing it needs no map change.
    TypingTarget(std::function<WId()> ownWindow, QString likely);
    ~TypingTarget() override;

    TextSink &sink() override;
    std::optional<QString> typedElsewhere() override;
    void onChangedThere(std::function<void()> changed) override {
        m_changedThere = std::move(changed);
    }

    // Why the keys cannot type into other windows in this session, or empty.
    static QString unavailable();

    // False, with the reason in `why`, where that cannot be had: the keys
    // then keep writing into our text box.
    bool typeIntoFocusedWindow(bool on, QString *why);
    bool typesIntoFocusedWindow() const { return bool(m_other); }
    // Whether the X server gives this window the keyboard focus now; false
    // while the keys write into our text box.
    bool hasFocus(WId window) const;

    // The pointer left the keyboard window: where the user's presses go
    // unseen, it may be on its way to click into that program.
    void pointerLeft();

private:
    void pressedSomewhere(PressWatch::Press press);
    void lostTrack();

    std::function<WId()> m_ownWindow;
    QString m_likely;
    TextBoxSink m_textBox;
    std::unique_ptr<X11TypingSink> m_other;
    TypedText m_typed;
    std::unique_ptr<TrackingSink> m_tracking;
    std::unique_ptr<RoutingSink> m_routing;
    std::unique_ptr<PressWatch> m_presses;
    std::function<void()> m_changedThere;
};
