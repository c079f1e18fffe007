// Arabic keyboard — the user's choices, remembered across runs.
#include "settings/Preferences.h"

#include <QSettings>

#include <memory>
#include <utility>

namespace {
constexpr char typeIntoKey[] = "typing/intoFocusedWindow";
constexpr char suggestionsKey[] = "typing/suggestions";
constexpr char dwellKey[] = "pointer/dwellMs";
constexpr char digitsKey[] = "keys/digits";

// $XDG_CONFIG_HOME/arabic-keyboard/arabic-keyboard.conf
std::unique_ptr<QSettings> store() {
    return std::make_unique<QSettings>(QStringLiteral("arabic-keyboard"),
                                       QStringLiteral("arabic-keyboard"));
}

// A hand-edited file may hold anything: what is out of range means off.
int validDwell(int ms) {
    return ms >= Preferences::minDwellMs && ms <= Preferences::maxDwellMs ? ms : 0;
}

DigitSystem validDigits(int value) {
    switch (value) {
    case int(DigitSystem::ArabicIndic):
        return DigitSystem::ArabicIndic;
    case int(DigitSystem::Persian):
        return DigitSystem::Persian;
    default:
        return DigitSystem::Western;
    }
}
} // namespace

Preferences &Preferences::instance() {
    static Preferences preferences;
    return preferences;
}

Preferences::Preferences() {
    reload();
}

void Preferences::reload() {
    const auto settings = store();
    setTypeIntoFocusedWindow(settings->value(typeIntoKey, false).toBool(), Scope::ThisRun);
    setSuggestions(settings->value(suggestionsKey, false).toBool(), Scope::ThisRun);
    setDwellMs(settings->value(dwellKey, 0).toInt(), Scope::ThisRun);
    setDigits(validDigits(settings->value(digitsKey, 0).toInt()), Scope::ThisRun);
}

void Preferences::remember(const char *key, const QVariant &value, Scope scope) {
    if (scope == Scope::Remember)
        store()->setValue(QLatin1String(key), value);
}

void Preferences::setTypeIntoFocusedWindow(bool on, Scope scope) {
    remember(typeIntoKey, on, scope);
    if (std::exchange(m_typeInto, on) != on)
        emit typeIntoFocusedWindowChanged(on);
}

void Preferences::setSuggestions(bool on, Scope scope) {
    remember(suggestionsKey, on, scope);
    if (std::exchange(m_suggestions, on) != on)
        emit suggestionsChanged(on);
}

void Preferences::setDwellMs(int ms, Scope scope) {
    ms = validDwell(ms);
    remember(dwellKey, ms, scope);
    if (std::exchange(m_dwellMs, ms) != ms)
        emit dwellMsChanged(ms);
}

void Preferences::setDigits(DigitSystem digits, Scope scope) {
    remember(digitsKey, int(digits), scope);
    if (std::exchange(m_digits, digits) != digits)
        emit digitsChanged(digits);
}
