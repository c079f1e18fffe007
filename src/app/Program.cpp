// Arabic keyboard — the composition root: what is made, and who talks to whom.
#include "app/Program.h"

#include "about/Frm_About.h"
#include "app/DragCover.h"
#include "app/Log.h"
#include "app/QuitOnSignals.h"
#include "app/SingleInstance.h"
#include "dwell/DwellClock.h"
#include "dwell/DwellTimer.h"
#include "keyboard/FrmKeys.h"
#include "keyboard/KeyTable.h"
#include "keyboard/KeyboardMenu.h"
#include "keyboard/SuggestionStrip.h"
#include "lifecycle/FocusCatchUp.h"
#include "lifecycle/Scale.h"
#include "lifecycle/WindowSystem.h"
#include "settings/CommandLine.h"
#include "settings/Preferences.h"
#include "settings/SessionAutostart.h"
#include "suggestions/SuggestionController.h"
#include "textwin/EditOps.h"
#include "textwin/FrmTxt.h"
#include "typing/FocusedWindowTyping.h"
#include "typing/RoutingContext.h"
#include "typing/TextBoxContext.h"
#include "typing/TypingPlatform.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>

#include <functional>

namespace {
// What the user is told when something they chose or wrote could not be kept.
constexpr char16_t settingsNotSaved[] = u"تعذّر حفظ الإعدادات: القرص ممتلئ أو غير قابل للكتابة";
constexpr char16_t settingsNotUnderstood[] = u"تعذّر حفظ الإعدادات: ملف الإعدادات تالف";
constexpr char16_t wordsNotSaved[] = u"تعذّر حفظ الكلمات المحفوظة: القرص ممتلئ أو غير قابل للكتابة";
constexpr char16_t wordsNotForgotten[] = u"تعذّر نسيان الكلمات المحفوظة: الملف غير قابل للكتابة";

// What the keys and buttons can type: every caption, then the digits of the
// other systems and the space, so that a route with one keymap for the run
// (Wayland) holds them all.
QString everyCaption() {
    QString text;
    for (const KeyTable::Key &key : KeyTable::keys())
        text += KeyTable::caption(key);
    const QString digits = QStringLiteral("0123456789");
    for (const DigitSystem system : {DigitSystem::ArabicIndic, DigitSystem::Persian})
        text += mapDigits(system, digits);
    return text + QLatin1Char(' ');
}
} // namespace

Program::Parts Program::Parts::installed() {
    return {[] { return new SteadyClock; }, Completer::installedSources(),
            TypingPlatform::forThisSession()};
}

Program::Program(Parts parts) : m_parts(std::move(parts)), m_preferences(Preferences::instance()) {
    m_textBox = std::make_unique<TextBoxContext>([this] { return m_windows.textBox(); });
    connect(&m_windows, &ProgramWindows::textBoxChanged, m_textBox.get(), &TextBoxContext::follow);
    m_input = std::make_unique<RoutingContext>(*m_textBox);
    m_typing = std::make_unique<FocusedWindowTyping>(
        *m_parts.typing, *m_input, [this] { return shownTextWindow(); }, everyCaption());
    // What the mode could not type is said in the keyboard window.
    m_typing->onUntypable([this](const QString &notice) { tell(notice); });
    m_focusCatchUp = std::make_unique<FocusCatchUp>(
        [this](WId window) { return !m_typing->isOn() || m_typing->hasFocus(window); });
    connect(&m_windows, &ProgramWindows::aboutMade, this, [this](Frm_About *about) {
        about->pressByResting(*dwellTimer(about));
        about->stayAboveOthers(m_typing->isOn());
    });
    m_autostart = std::make_unique<SessionAutostart>(QStringLiteral(ARABICKB_APP_ID),
                                                     QCoreApplication::applicationFilePath());
    connect(&m_preferences, &Preferences::saveFailed, this,
            [this](Preferences::SaveTrouble trouble) {
                // Preferences gave the warning, with the file and the reason.
                showNotice(QString::fromUtf16(trouble == Preferences::SaveTrouble::Unwritable
                                                  ? settingsNotSaved
                                                  : settingsNotUnderstood));
            });
    // Before any window is made: each is made at the size chosen.
    Scale::setPercent(m_preferences.scalePercent());
    connect(&m_preferences, &Preferences::scalePercentChanged, this, &Program::rescale);
    connect(&m_windows, &ProgramWindows::textBoxChanged, this, [this](TextBox *box) {
        if (box)
            keepTextWindowOffTheKeys();
    });
}

Program::~Program() = default;

FrmKeys *Program::start() {
    // Before anything of ours lends keycodes, and whatever is chosen: a run
    // that was killed or crashed left its keycodes lent.
    m_parts.typing->mendDeadRuns();
    FrmKeys *keys = m_windows.keyboard();
    wireKeyboard(keys);
    FrmTxt *txt = m_windows.textWindow();
    txt->show();
    txt->activateWindow();
    keys->show();
    // Where the platform activates every new window, hand the focus back.
    txt->activateWindow();
    return keys;
}

void Program::answerLaterStarts(SingleInstance &instance) {
    connect(&instance, &SingleInstance::startedAgain, this, &Program::startedAgain);
    // With its keyboard closed the program only waits for the about window:
    // a later start is a keyboard of its own.
    connect(&m_windows, &ProgramWindows::keyboardClosed, &instance, &SingleInstance::stop);
}

void Program::startedAgain(const QStringList &arguments) {
    if (!m_windows.keyboardOpen())
        return;
    const CommandLine options(arguments);
    if (!options.exitCode)
        options.applyTo(m_preferences);
    // As at start-up: the text window in front with the focus, the keyboard
    // with it.
    FrmTxt *txt = m_windows.textWindow();
    FrmKeys *keys = m_windows.keyboard();
    for (QWidget *window : {static_cast<QWidget *>(txt), static_cast<QWidget *>(keys)}) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
    }
    txt->activateWindow();
}

void Program::wireKeyboard(FrmKeys *keys) {
    // Where the keyboard keeps the focus off itself by bypassing the window
    // manager, it is placed by the program, where the user last dragged it.
    keys->setOwnFrameWhenTyping(WindowSystem::onXWayland());
    connect(keys, &FrmKeys::movedByHand, &m_preferences, &Preferences::setKeyboardPlace);
    if (WindowSystem::onXWayland())
        new DragCover(keys);
    // Every choice is off unless the user made it, and each takes effect at
    // once when the menu changes it.
    setTypeIntoFocusedWindow(m_preferences.typeIntoFocusedWindow());
    connect(&m_preferences, &Preferences::typeIntoFocusedWindowChanged, this,
            &Program::setTypeIntoFocusedWindow);
    followDwell(m_preferences.dwellMs());
    connect(&m_preferences, &Preferences::dwellMsChanged, this, &Program::followDwell);
    // After the dwell is made, which then watches the button.
    showOptionsButton(m_preferences.dwellMs() > 0);
    connect(&m_preferences, &Preferences::dwellMsChanged, this,
            [this](int ms) { showOptionsButton(ms > 0); });
    keys->showDigits(m_preferences.digits());
    connect(&m_preferences, &Preferences::digitsChanged, keys, &FrmKeys::showDigits);
    keys->setDeleteBackRepeats(m_preferences.deleteBackRepeats());
    connect(&m_preferences, &Preferences::deleteBackRepeatsChanged, keys,
            &FrmKeys::setDeleteBackRepeats);
    showSuggestions(m_preferences.suggestions());
    connect(&m_preferences, &Preferences::suggestionsChanged, this, &Program::showSuggestions);

    connect(keys, &FrmKeys::actionRequested, this, &Program::perform);
    connect(keys, &FrmKeys::surfaceHovered, this, &Program::showTextWindow);
    // The user may have moved to another program on the way here.
    connect(keys, &FrmKeys::pointerEntered, m_input.get(), &RoutingContext::lookAgain);
    connect(keys, &FrmKeys::pointerLeft, this, [this] { m_typing->pointerLeft(); });
    // Just after the focus went from our text window to another program,
    // the menu waits for the toolkit to take note, which would close it, and
    // which, missed while it is open, leaves our text window passing for
    // active, so that a choice in the menu would give it the focus back.
    connect(keys, &FrmKeys::menuRequested, this, [this](QPoint at) {
        m_focusCatchUp->run([this, at] { openMenu(at, MenuPlace::AtPointer); });
    });
    connect(keys, &FrmKeys::optionsRequested, this, [this](QPoint at) {
        m_focusCatchUp->run([this, at] { openMenu(at, MenuPlace::Above); });
    });
}

void Program::perform(const Action &action) {
    // What a key writes shows before the row of words follows it.
    const auto edit = [this](const std::function<void()> &write) {
        if (m_suggestions)
            m_suggestions->followAfterPaint(write);
        else
            write();
    };
    switch (action.kind) {
    case Action::Type:
        edit([&] { m_input->typeText(action.text.toString()); });
        break;
    case Action::DeleteBack:
        edit([&] { m_input->deleteBack(); });
        break;
    case Action::CopyAll:
        EditOps::CopyAll(*m_windows.textBox());
        break;
    case Action::ClearText:
        EditOps::ClearText(*m_windows.textBox());
        break;
    case Action::About:
        showAbout();
        break;
    case Action::ShiftToggle:
        break; // the keyboard's own
    }
}

void Program::showTextWindow() {
    FrmTxt *txt = m_windows.textWindow();
    if (!txt->isVisible())
        txt->setVisible(true);
}

WId Program::shownTextWindow() {
    if (!m_windows.textWindowOpen())
        return 0;
    FrmTxt *txt = m_windows.textWindow();
    return txt->isVisible() ? txt->winId() : 0;
}

void Program::showAbout() {
    m_windows.about()->bringToFront();
}

void Program::openMenu(QPoint at, MenuPlace place) {
    if (!m_windows.keyboardOpen())
        return;
    auto *menu =
        new KeyboardMenu(m_preferences, m_parts.typing->unavailable(), m_windows.keyboard());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &KeyboardMenu::forgetLearnedWords, this, [this] { completer().forget(); });
    // The entry on disk is the choice: read each time, as the desktop's own
    // settings may have changed it.
    menu->offerStartWithSession(m_autostart->isOn());
    connect(menu, &KeyboardMenu::startWithSessionChosen, this,
            [this](bool on) { m_autostart->setOn(on); });
    if (m_keysDwell)
        m_keysDwell->watch(menu);
    if (place == MenuPlace::AtPointer) {
        // A context menu: it runs until it closes, and the click's release
        // reaches it as the toolkit expects.
        menu->exec(at);
        return;
    }
    // A button's menu, popped up: nothing waits for it to close, and the
    // rest that opened it and the rests that choose from it are seen alike.
    // Its size is the one the style gives it once polished.
    menu->ensurePolished();
    menu->popup(at - QPoint(menu->sizeHint().width(), menu->sizeHint().height()));
}

void Program::showOptionsButton(bool on) {
    if (!m_windows.keyboardOpen())
        return;
    QPushButton *button = m_windows.keyboard()->showOptionsButton(on);
    if (button && button != m_options) {
        m_options = button;
        if (m_keysDwell)
            m_keysDwell->watch(button);
    }
}

void Program::rescale(int percent) {
    const int before = Scale::percent();
    Scale::setPercent(percent);
    if (m_windows.keyboardOpen())
        m_windows.keyboard()->layOut();
    if (m_windows.textWindowOpen())
        m_windows.textWindow()->rescale(before);
    if (m_windows.aboutOpen())
        m_windows.about()->layOut();
    keepTextWindowOffTheKeys();
}

void Program::keepTextWindowOffTheKeys() {
    // At the design's size both windows have their places; a larger one may
    // push the keyboard up into the text window's, and a user who cannot
    // drag a window could then never reach the keys under it.
    if (Scale::percent() == 100 || !m_windows.keyboardOpen() || !m_windows.textWindowOpen())
        return;
    FrmKeys *keys = m_windows.keyboard();
    FrmTxt *txt = m_windows.textWindow();
    // The design leaves 30 pixels between them for the frames.
    const QRect placed = Scale::keptAbove(txt->geometry(), keys->geometry(), 30,
                                          keys->screen()->availableGeometry());
    if (placed != txt->geometry())
        txt->setGeometry(placed);
}

void Program::setTypeIntoFocusedWindow(bool on) {
    QString why;
    if (on && WindowSystem::onWayland()) {
        // No window of ours keeps the focus off itself on Wayland itself:
        // the program starts on XWayland when the choice is made (main).
        if (const QString no = m_parts.typing->unavailable(); !no.isEmpty())
            qCWarning(lcApp, "%s; the keys write into the text window", qPrintable(no));
        else
            qCWarning(lcApp, "typing into the focused window on Wayland needs the program's "
                             "windows on XWayland, where it starts next time when an X display "
                             "is there; the keys write into the text window");
    } else if (!m_typing->setOn(on, &why)) {
        qCWarning(lcApp, "%s; the keys write into the text window", qPrintable(why));
    }
    if (m_windows.keyboardOpen()) {
        FrmKeys *keys = m_windows.keyboard();
        keys->setTypingIntoOtherWindows(m_typing->isOn());
        if (m_typing->isOn() && WindowSystem::onXWayland())
            if (const std::optional<QPoint> place = m_preferences.keyboardPlace())
                keys->move(*place);
    }
    if (m_typing->isOn())
        if (const QString missing = m_typing->cannotType(); !missing.isEmpty())
            tell(FocusedWindowTyping::untypableNotice(missing, m_typing->remedy()));
    // The keyboard above other windows would cover the about window.
    if (m_windows.aboutOpen())
        m_windows.about()->stayAboveOthers(m_typing->isOn());
    followSignals();
}

void Program::tell(const QString &notice) {
    qCWarning(lcApp).noquote() << notice;
    showNotice(notice);
}

void Program::showSuggestions(bool on) {
    if (on && !m_suggestions)
        m_suggestions = std::make_unique<SuggestionController>(completer(), *m_input);
    if (m_suggestions)
        m_suggestions->setActive(on);
    if (m_windows.keyboardOpen()) {
        SuggestionStrip *strip =
            m_windows.keyboard()->showSuggestions(on, Completer::maxSuggestions);
        if (strip && strip != m_strip) {
            m_strip = strip;
            connectStrip(*strip, *m_suggestions);
            if (m_keysDwell)
                pressWordsByResting();
        }
    }
    followSignals();
}

void Program::connectStrip(SuggestionStrip &strip, SuggestionController &controller) {
    connect(&strip, &SuggestionStrip::chosen, &controller, &SuggestionController::choose);
    connect(&strip, &SuggestionStrip::forgetAsked, &controller, &SuggestionController::forget);
    connect(&controller, &SuggestionController::wordsChanged, &strip, &SuggestionStrip::showWords);
    connect(&strip, &SuggestionStrip::firstPainted, &controller,
            &SuggestionController::readWordLists);
    strip.showWords(controller.words());
}

void Program::followSignals() {
    // Killed politely, the program quits in order: the keyboard map is
    // given back and what was learned is written. The plain program dies of
    // the signals as it always did.
    if (!m_signals && (m_typing->isOn() || m_preferences.suggestions()))
        m_signals = std::make_unique<QuitOnSignals>();
}

Completer &Program::completer() {
    if (!m_completer) {
        m_completer = std::make_unique<Completer>(m_parts.words);
        m_completer->whenLearnedWordsFail([this](LearnedWords::Trouble trouble) {
            showNotice(QString::fromUtf16(
                trouble == LearnedWords::Trouble::Saving ? wordsNotSaved : wordsNotForgotten));
        });
    }
    return *m_completer;
}

void Program::followDwell(int ms) {
    // Made the first time the user turns dwelling on: the plain keyboard
    // watches none of its buttons' events.
    if (ms <= 0 || m_keysDwell || !m_windows.keyboardOpen())
        return;
    m_keysDwell = dwellTimer(m_windows.keyboard());
    m_windows.keyboard()->pressByResting(*m_keysDwell);
    if (m_strip)
        pressWordsByResting();
}

void Program::pressWordsByResting() {
    // A word is chosen by resting on it as a key is pressed.
    for (QPushButton *word : m_strip->buttons())
        m_keysDwell->watch(word);
}

void Program::showNotice(const QString &notice) {
    if (m_windows.keyboardOpen())
        m_windows.keyboard()->showNotice(notice);
}

DwellTimer *Program::dwellTimer(QWidget *window) {
    auto *dwell = new DwellTimer(m_parts.clock(), window);
    dwell->setDwellMs(m_preferences.dwellMs());
    connect(&m_preferences, &Preferences::dwellMsChanged, dwell, &DwellTimer::setDwellMs);
    return dwell;
}
