// Arabic keyboard — the keyboard window's keyboard handling.
#pragma once

#include <QCloseEvent>
#include <QDialog>

// Only a dialog gives push buttons their Enter rules: Enter clicks the
// focused button, otherwise the default one. The keyboard window is no
// dialog to dismiss, though: Escape does nothing, and a close is an ordinary
// close, not a rejection that hides the window before its unload step runs.
class KeyboardDialog : public QDialog {
public:
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override { event->accept(); }
};
