// Arabic keyboard — one open window per window class.
#pragma once

#include "lifecycle/WindowSystem.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

// Every use of a window goes through its class's slot: an open window (shown
// or hidden) is returned, otherwise a fresh one is created hidden with its
// design-time contents. A window that closes leaves the slot at once, so the
// next use makes a new one even before Qt has deleted the old one.
template <class Window> class DefaultInstance {
public:
    static Window *get() {
        if (!slot())
            slot() = new Window;
        return slot();
    }

    static bool isOpen() { return !slot().isNull(); }

    // Closing a window that is not open does nothing and creates nothing.
    static void close() {
        if (isOpen())
            slot()->close();
    }

    // Called by the window itself once its close has been accepted.
    static void release(Window *window) {
        if (slot() == window)
            slot().clear();
        window->deleteLater();
    }

private:
    static QPointer<Window> &slot() {
        static QPointer<Window> window;
        return window;
    }
};

// A top-level window that lives in its class's default-instance slot: once
// its close is accepted it runs its unload step, leaves the slot and is
// discarded with everything it holds.
template <class Self, class Base = QWidget> class DefaultWindow : public Base {
public:
    using Base::Base;

protected:
    // What the window does while it closes, before it disappears.
    virtual void unload() {}

    void showEvent(QShowEvent *event) override {
        WindowSystem::writeTitle(this);
        Base::showEvent(event);
    }

    void closeEvent(QCloseEvent *event) override {
        Base::closeEvent(event);
        if (!event->isAccepted())
            return;
        unload();
        DefaultInstance<Self>::release(static_cast<Self *>(this));
    }
};
