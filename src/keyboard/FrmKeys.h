// Arabic keyboard — the keyboard window.
#pragma once

#include "keyboard/Action.h"
#include "keyboard/KeyboardDialog.h"
#include "lifecycle/DefaultInstance.h"
#include "sink/FocusCatchUp.h"
#include "sink/TypingTarget.h"

class CaptionButton;
class DwellTimer;
class KeyPanel;
class SuggestionStrip;

// The start-up and main window: the keys the user clicks to write.
class FrmKeys : public DefaultWindow<FrmKeys, KeyboardDialog> {
    Q_OBJECT

public:
    FrmKeys();

    // Runs once before the window is first shown: opens the text window and
    // gives it the focus.
    void load();

    // Carries out what a key or button does; every click comes through here.
    void perform(const Action &action);

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void unload() override;

private:
    void addSeparator();
    void addFunctionButtons();
    void chainTabOrder();
    CaptionButton *key(int index) const;
    void typeKey(int index);
    void setTypeIntoFocusedWindow(bool on);
    void applyWindowFlags();
    void openMenu(QPoint at);
    void switchLayer();
    void followPreferences();
    void showSuggestions(bool on);
    void followTextWindow();
    void forgetLearnedWords();

    KeyPanel *m_base = nullptr;
    KeyPanel *m_shift = nullptr;
    CaptionButton *m_shiftToggle = nullptr;
    // Made the first time suggestions are turned on, never before.
    SuggestionStrip *m_strip = nullptr;
    DwellTimer *m_dwell = nullptr;
    TypingTarget m_typing;
    FocusCatchUp m_focusNews;
};
