// Arabic keyboard — the keys type into the focused window (KWin).
#include "typing/kwin/KwinKeystrokes.h"

#include "typing/Keysyms.h"
#include "typing/Log.h"
#include "typing/XWaylandFocus.h"
#include "typing/wlroots/WaylandModule.h"

std::unique_ptr<KwinKeystrokes> KwinKeystrokes::open(const WaylandModule &module, QString *why) {
    std::unique_ptr<FakeInputDevice> input = module.openFakeInput(why);
    if (!input)
        return nullptr;
    std::unique_ptr<KwinKeystrokes> keys(new KwinKeystrokes(std::move(input)));
    if (!keys->keymap()) {
        *why = QStringLiteral("KWin sent a keymap that xkbcommon cannot read");
        return nullptr;
    }
    return keys;
}

KwinKeystrokes::KwinKeystrokes(std::unique_ptr<FakeInputDevice> input)
    : m_input(std::move(input)) {}

KwinKeystrokes::~KwinKeystrokes() = default;

const LayoutKeymap *KwinKeystrokes::keymap() const {
    const QByteArray text = m_input->keymap();
    if (text != m_compiledText) {
        m_compiledText = text;
        std::unique_ptr<LayoutKeymap> keymap = LayoutKeymap::compile(text);
        // A keymap that cannot be read leaves the last one in use.
        if (keymap)
            m_keymap = std::move(keymap);
        else
            qCWarning(lcTyping, "KWin sent a keymap that xkbcommon cannot read");
    }
    return m_keymap.get();
}

void KwinKeystrokes::typeText(const QString &text) {
    std::vector<LayoutKeymap::Press> presses;
    for (Keysym keysym : Keysyms::forText(text)) {
        if (const auto press = keymap()->press(keysym, m_input->layout()))
            presses.push_back(*press);
    }
    m_input->strike(presses);
    if (const QString missing = cannotType(text); !missing.isEmpty())
        tellUntypable(missing);
}

void KwinKeystrokes::deleteBack() {
    if (const auto press = keymap()->press(Keysyms::backSpace, m_input->layout()))
        m_input->strike({*press});
}

WId KwinKeystrokes::focusedWindow() {
    return XWaylandFocus::focusedWindow();
}

QString KwinKeystrokes::cannotType(const QString &text) const {
    return keymap()->cannotType(text, m_input->layout());
}

QString KwinKeystrokes::remedy() const {
    return QStringLiteral("أضف التخطيط العربي في إعدادات النظام (أجهزة الإدخال، لوحة "
                          "المفاتيح، التخطيطات) وانتقل إليه، أو اختر هذه اللوحة لوحةَ مفاتيح "
                          "افتراضية هناك (أجهزة الإدخال، لوحة المفاتيح الافتراضية) فتكتب كل "
                          "الحروف");
}
