// Arabic keyboard — the keyboard window.
#pragma once

#include "app/DefaultInstance.h"
#include "keyboard/KeyboardDialog.h"
#include "sink/TypingTarget.h"

class CaptionButton;
class KeyPanel;

// The start-up and main window: the keys the user clicks to write.
class FrmKeys : public DefaultWindow<FrmKeys, KeyboardDialog> {
    Q_OBJECT

public:
    FrmKeys();

    // Runs once before the window is first shown: opens the text window and
    // gives it the focus.
    void load();

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void unload() override;

private:
    void addSeparator();
    void addFunctionButtons();
    void chainTabOrder();
    void typeKey(int index);
    void setTypeIntoFocusedWindow(bool on);
    void applyWindowFlags();
    void switchLayer();

    KeyPanel *m_base;
    KeyPanel *m_shift;
    CaptionButton *m_shiftToggle = nullptr;
    TypingTarget m_typing;
};
