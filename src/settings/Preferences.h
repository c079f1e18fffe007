// Arabic keyboard — the user's choices, remembered across runs.
#pragma once

#include "settings/DigitSystem.h"

#include <QObject>

// Every choice starts as the program without options behaves; a choice made
// in the menu is remembered (QSettings, in the XDG config directory), one
// given on the command line holds for this run only.
class Preferences : public QObject {
    Q_OBJECT

public:
    enum class Scope { Remember, ThisRun };

    static Preferences &instance();

    // Reads the remembered choices again, dropping those of this run.
    void reload();

    bool typeIntoFocusedWindow() const { return m_typeInto; }
    void setTypeIntoFocusedWindow(bool on, Scope scope = Scope::Remember);

    bool suggestions() const { return m_suggestions; }
    void setSuggestions(bool on, Scope scope = Scope::Remember);

    // 0: dwell pressing is off.
    int dwellMs() const { return m_dwellMs; }
    void setDwellMs(int ms, Scope scope = Scope::Remember);

    DigitSystem digits() const { return m_digits; }
    void setDigits(DigitSystem digits, Scope scope = Scope::Remember);

    // The dwell times the menu offers, in milliseconds.
    static constexpr int dwellChoices[] = {600, 900, 1200, 2000};
    static constexpr int minDwellMs = 200;
    static constexpr int maxDwellMs = 10000;

signals:
    void typeIntoFocusedWindowChanged(bool on);
    void suggestionsChanged(bool on);
    void dwellMsChanged(int ms);
    void digitsChanged(DigitSystem digits);

private:
    Preferences();
    void remember(const char *key, const QVariant &value, Scope scope);

    bool m_typeInto = false;
    bool m_suggestions = false;
    int m_dwellMs = 0;
    DigitSystem m_digits = DigitSystem::Western;
};
