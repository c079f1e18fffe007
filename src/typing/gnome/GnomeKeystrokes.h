// Arabic keyboard — the keys type into the focused window (GNOME).
#pragma once

#include "typing/Keystrokes.h"
#include "typing/gnome/LayoutKeysyms.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class RemoteDesktop;

// Through the keyboard of a GNOME remote desktop session, which types only
// what the active input source holds: each character goes as the keysym
// that source has for it, and one it lacks is left out and told (once for
// each burst of keystrokes), never replaced by another.
//
// Mutter drops the first key of a new session's keyboard, and keys that
// come at once after it: one Shift press and release goes first, and the
// keys wait until `settle` has passed. The session is made when the mode
// starts, long before the user's first click.
class GnomeKeystrokes final : public QObject, public Keystrokes {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds settleTime{300};

    // `activeLayout`: the layout of the input source in force, asked at
    // every keystroke, as the user may switch sources at any time.
    GnomeKeystrokes(std::unique_ptr<RemoteDesktop> desktop, std::function<XkbNames()> activeLayout,
                    std::chrono::milliseconds settle = settleTime);
    ~GnomeKeystrokes() override;

    void typeText(const QString &text) override;
    void deleteBack() override;
    WId focusedWindow() override;
    QString cannotType(const QString &text) const override;
    QString remedy() const override;

private:
    const LayoutKeysyms &layout() const;
    void strike(const std::vector<Keysym> &keysyms);
    void send();

    std::unique_ptr<RemoteDesktop> m_desktop;
    std::function<XkbNames()> m_activeLayout;
    // The layout last asked for, compiled again only when the source changes.
    mutable XkbNames m_names;
    mutable std::unique_ptr<LayoutKeysyms> m_layout;
    std::deque<Keysym> m_pending;
    QTimer m_settle;
};
