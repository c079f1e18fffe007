// Arabic keyboard — the row of suggested words below the keys.
#include "keyboard/SuggestionStrip.h"

#include "lifecycle/Scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStaticText>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <optional>
#include <utility>

namespace {

// A button whose word is shaped once when it is given: a plain button
// shapes its caption again for its size and at every paint, and the row
// changes with nearly every key.
class WordButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    void setWord(const QString &word) {
        if (word == text())
            return;
        m_label.setText(word);
        m_label.setTextFormat(Qt::PlainText);
        m_labelSize.reset();
        setText(word);
    }

    QSize sizeHint() const override {
        // As a plain button's, from the shaped word.
        QStyleOptionButton option;
        initStyleOption(&option);
        const QSize label = labelSize();
        const QSize content(label.width(), std::max(label.height(), fontMetrics().height()));
        return style()->sizeFromContents(QStyle::CT_PushButton, &option, content, this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        if (m_label.text().isEmpty())
            return;
        QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        if (option.state & (QStyle::State_Sunken | QStyle::State_On))
            inside.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                             style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        const QSize size = labelSize();
        painter.setPen(option.palette.color(isEnabled() ? option.palette.currentColorGroup()
                                                        : QPalette::Disabled,
                                            QPalette::ButtonText));
        painter.setClipRect(inside);
        painter.drawStaticText(inside.x() + (inside.width() - size.width()) / 2,
                               inside.y() + (inside.height() - size.height()) / 2, m_label);
    }

    void changeEvent(QEvent *event) override {
        if (event->type() == QEvent::FontChange) {
            m_labelSize.reset();
            updateGeometry();
        }
        QPushButton::changeEvent(event);
    }

private:
    QSize labelSize() const {
        if (!m_labelSize) {
            // An empty button is as wide as a plain one's, which measures
            // four X then.
            if (m_label.text().isEmpty()) {
                m_labelSize = fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("XXXX"));
            } else {
                m_label.prepare(QTransform(), font());
                m_labelSize = m_label.size().toSize();
            }
        }
        return *m_labelSize;
    }

    mutable QStaticText m_label;
    mutable std::optional<QSize> m_labelSize;
};

} // namespace

SuggestionStrip::SuggestionStrip(int places, QWidget *parent)
    : QWidget(parent), m_row(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("SuggestionStrip"));
    setLayoutDirection(Qt::RightToLeft);
    layOut();
    for (int i = 0; i < places; ++i) {
        auto *button = new WordButton(this);
        button->setObjectName(QStringLiteral("CmdSuggestion_%1").arg(i + 1));
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(false);
        // The word it shows when clicked, not when it was first shown.
        connect(button, &QPushButton::clicked, this, [this, i] { emit chosen(m_words.value(i)); });
        // A right click on a word is about the word, not the keyboard's
        // menu.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, [this, i, button](QPoint at) {
            const QString word = m_words.value(i);
            if (word.isEmpty())
                return;
            QMenu menu(this);
            menu.setObjectName(QStringLiteral("SuggestionMenu"));
            menu.setLayoutDirection(Qt::RightToLeft);
            QAction *forget = menu.addAction(QStringLiteral("نسيان هذه الكلمة"));
            forget->setObjectName(QStringLiteral("ForgetWord"));
            connect(forget, &QAction::triggered, this, [this, word] { emit forgetAsked(word); });
            menu.exec(button->mapToGlobal(at));
        });
        m_row->addWidget(button);
        m_buttons.append(button);
    }
    keepActiveColours();
}

void SuggestionStrip::keepActiveColours() {
    // While the keys type into another program the keyboard is never the
    // active window, and some styles' inactive colours make the words look
    // disabled (2.7 to 1 under Adwaita): they show as in an active window.
    for (QPushButton *button : m_buttons) {
        // What the button has of its own accord: the style's colours for
        // push buttons, with what the window around it sets.
        button->setPalette(QPalette());
        QPalette colours = button->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            colours.setBrush(QPalette::Inactive, r, colours.brush(QPalette::Active, r));
        }
        button->setPalette(colours);
    }
}

void SuggestionStrip::changeEvent(QEvent *event) {
    // The buttons' colours are their own: they follow the strip's anew.
    if (event->type() == QEvent::PaletteChange)
        keepActiveColours();
    QWidget::changeEvent(event);
}

void SuggestionStrip::layOut() {
    m_row->setContentsMargins(Scale::px(8), Scale::px(2), Scale::px(8), Scale::px(4));
    m_row->setSpacing(Scale::px(4));
}

void SuggestionStrip::showWords(const QStringList &words) {
    m_words = words.mid(0, m_buttons.size());
    for (int i = 0; i < m_buttons.size(); ++i) {
        static_cast<WordButton *>(m_buttons[i])->setWord(m_words.value(i));
        m_buttons[i]->setEnabled(i < m_words.size());
    }
}

void SuggestionStrip::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    if (std::exchange(m_painted, true))
        return;
    // Queued: the read it starts must not hold up this paint.
    QMetaObject::invokeMethod(this, &SuggestionStrip::firstPainted, Qt::QueuedConnection);
}
