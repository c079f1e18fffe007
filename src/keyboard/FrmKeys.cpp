// Arabic keyboard — the keyboard window.
#include "keyboard/FrmKeys.h"

#include "app/Icons.h"
#include "app/Twips.h"
#include "app/WindowSystem.h"
#include "keyboard/CaptionButton.h"
#include "keyboard/FunctionButtons.h"
#include "keyboard/KeyPanel.h"
#include "keyboard/KeyboardMenu.h"
#include "settings/Preferences.h"
#include "textwin/EditOps.h"
#include "textwin/FrmTxt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

#include <cstdio>
#include <map>

namespace {
bool textWindowHasFocus() {
    return qobject_cast<FrmTxt *>(QApplication::activeWindow()) != nullptr;
}

QString everyCaption() {
    QString text;
    for (const KeyTable::Key &key : KeyTable::keys())
        text += KeyTable::caption(key);
    return text;
}
} // namespace

FrmKeys::FrmKeys() : m_typing(textWindowHasFocus, everyCaption()) {
    setObjectName(QStringLiteral("FrmKeys"));
    setWindowTitle(QStringLiteral("لوحة المفاتيح العربية"));
    setWindowIcon(Icons::program());
    Preferences &preferences = Preferences::instance();
    setTypeIntoFocusedWindow(preferences.typeIntoFocusedWindow());
    connect(&preferences, &Preferences::typeIntoFocusedWindowChanged, this,
            &FrmKeys::setTypeIntoFocusedWindow);
    const QRect client = Twips::rect(2850, 4305, 6705, 2895);
    setGeometry(client);
    setFixedSize(client.size());
    setMouseTracking(true);

    // Children stack in the order they are made: separator at the bottom,
    // then the shift layer, the base layer over it, the buttons on top.
    addSeparator();
    m_shift = new KeyPanel(KeyTable::Layer::Shift, this);
    m_base = new KeyPanel(KeyTable::Layer::Base, this);
    for (KeyPanel *panel : {m_base, m_shift})
        connect(panel, &KeyPanel::keyClicked, this, &FrmKeys::typeKey);
    addFunctionButtons();
    chainTabOrder();
    switchLayer();
}

void FrmKeys::addSeparator() {
    // An etched rule: a white line over a wider silver one. Mouse events pass
    // through to the window's surface.
    struct Line {
        const char *name;
        QColor colour;
        int width;
    };
    for (const Line &line :
         {Line{"Line1_1", QColor(192, 192, 192), 2}, Line{"Line1_0", QColor(255, 255, 255), 1}}) {
        auto *rule = new QWidget(this);
        rule->setObjectName(QLatin1String(line.name));
        rule->setAttribute(Qt::WA_TransparentForMouseEvents);
        rule->setAutoFillBackground(true);
        QPalette palette = rule->palette();
        palette.setColor(QPalette::Window, line.colour);
        rule->setPalette(palette);
        const QRect from = Twips::rect(120, 2280, 6600 - 120, 0);
        rule->setGeometry(from.left(), from.top() - line.width / 2, from.width(), line.width);
    }
}

void FrmKeys::addFunctionButtons() {
    for (const FunctionButtons::Button &design : FunctionButtons::buttons()) {
        auto *button =
            new CaptionButton(QLatin1String(design.name), QString::fromUtf16(design.caption),
                              Twips::rect(design.left, design.top, design.width, design.height),
                              QColor::fromRgb(design.face), design.rightToLeft, this);
        if (design.spokenName)
            button->setAccessibleName(QString::fromUtf16(design.spokenName));
        if (design.click)
            connect(button, &QPushButton::clicked, this, design.click);
        else
            m_shiftToggle = button;
    }
    // A lock, not a one-shot shift; Enter on it goes to the default button.
    m_shiftToggle->setCheckable(true);
    m_shiftToggle->setAutoDefault(false);
    connect(m_shiftToggle, &QPushButton::clicked, this, &FrmKeys::switchLayer);

    auto *deleteBack = findChild<CaptionButton *>(QStringLiteral("Command5"));
    deleteBack->setDefault(true);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setStyleHint(QFont::SansSerif);
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    deleteBack->setFont(bold);
}

void FrmKeys::chainTabOrder() {
    std::map<int, QWidget *> order;
    for (const KeyTable::Key &key : KeyTable::keys())
        order[KeyTable::tabPosition(key)] = findChild<QWidget *>(KeyPanel::keyName(key.index));
    for (const FunctionButtons::Button &button : FunctionButtons::buttons())
        order[button.tabPosition] = findChild<QWidget *>(QLatin1String(button.name));
    QWidget *previous = nullptr;
    for (const auto &[position, widget] : order) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

void FrmKeys::typeKey(int index) {
    // The caption is the text: read from the key itself, as it is now.
    m_typing.sink().typeText(findChild<CaptionButton *>(KeyPanel::keyName(index))->caption());
}

void FrmKeys::setTypeIntoFocusedWindow(bool on) {
    QString why;
    if (!m_typing.typeIntoFocusedWindow(on, &why))
        std::fprintf(stderr, "arabic-keyboard: %s; the keys write into the text window\n",
                     qPrintable(why));
    applyWindowFlags();
}

void FrmKeys::applyWindowFlags() {
    // Typing into other windows: clicks must leave the focus where it is, and
    // the window written in must not bury the keyboard.
    const Qt::WindowFlags flags =
        (m_typing.typesIntoFocusedWindow()
             ? Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
             : Qt::Window) |
        Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (flags == windowFlags())
        return;
    const bool shown = isVisible();
    const QRect client = geometry();
    // Flags before geometry: setting them later would switch the window back
    // to frame placement.
    setWindowFlags(flags);
    // A tool window would not end the program when it closes.
    setAttribute(Qt::WA_QuitOnClose);
    if (!client.isEmpty())
        setGeometry(client);
    if (shown)
        show();
}

void FrmKeys::switchLayer() {
    const bool shifted = m_shiftToggle->isChecked();
    m_base->setVisible(!shifted);
    // The covered layer is hidden too, so Tab never lands on a key the user
    // cannot see.
    m_shift->setVisible(shifted);
}

void FrmKeys::load() {
    FrmTxt *txt = DefaultInstance<FrmTxt>::get();
    txt->show();
    txt->activateWindow();
    // The text window keeps the focus when the keyboard appears after it.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void FrmKeys::showEvent(QShowEvent *event) {
    WindowSystem::skipTaskbar(this);
    KeyboardDialog::showEvent(event);
}

void FrmKeys::mouseMoveEvent(QMouseEvent *event) {
    KeyboardDialog::mouseMoveEvent(event);
    // Only the window's own surface brings the text window back, not its
    // keys or panels.
    if (childAt(event->position().toPoint()))
        return;
    FrmTxt *txt = DefaultInstance<FrmTxt>::get();
    if (!txt->isVisible())
        txt->setVisible(true);
}

void FrmKeys::contextMenuEvent(QContextMenuEvent *event) {
    // Buttons leave right clicks to their window, so this is every right
    // click on the keyboard; a left click still only presses.
    KeyboardMenu menu(Preferences::instance(), this);
    menu.exec(event->globalPos());
}

void FrmKeys::unload() {
    DefaultInstance<FrmTxt>::close();
}
