// Arabic keyboard — keystrokes into another program's window.
#pragma once

#include <QString>
#include <qwindowdefs.h>

#include <functional>

// What a desktop's route for synthetic keys does: each character exactly,
// in the order given, to the window that has the keyboard focus.
class Keystrokes {
public:
    virtual ~Keystrokes() = default;
    virtual void typeText(const QString &text) = 0;
    virtual void deleteBack() = 0;
    // The window that has the keyboard focus now, as the desktop knows it;
    // 0 when it cannot tell.
    virtual WId focusedWindow() = 0;
    // The characters of `text` that this route cannot type, each once: they
    // are left out, never replaced by others.
    virtual QString cannotType(const QString &text) const {
        Q_UNUSED(text);
        return QString();
    }
    // What the user can do so that those characters can be typed too, for
    // the notice that names them; empty where nothing can be done.
    virtual QString remedy() const { return QString(); }

    // Told which characters could not be typed (the layout lacks them and no
    // keycode is free to lend), once for each burst of keystrokes.
    void onUntypable(std::function<void(const QString &characters)> tell) {
        m_untypable = std::move(tell);
    }

protected:
    void tellUntypable(const QString &characters) const {
        if (m_untypable)
            m_untypable(characters);
    }

private:
    std::function<void(const QString &)> m_untypable;
};
