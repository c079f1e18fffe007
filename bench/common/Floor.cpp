// Arabic keyboard benchmarks — the floor: what any Qt program of this shape costs.
#include "common/Floor.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int keyCount = 94;
constexpr int perRow = 18;
constexpr int face = 24;
} // namespace

QWidget *Floor::makeKeys(const std::function<QPlainTextEdit *()> &target) {
    auto *keys = new QWidget;
    keys->setWindowTitle(QStringLiteral("floor keys"));
    keys->setGeometry(190, 287, 447, 193);
    for (int i = 0; i < keyCount; ++i) {
        // Letters, marks and digits of the Arabic block, as on our keys.
        auto *button = new QPushButton(QString(QChar(0x0621 + i)), keys);
        button->setObjectName(QStringLiteral("key_%1").arg(i + 1));
        button->setGeometry(4 + (i % perRow) * face, 4 + (i / perRow) * face, face, face);
        QObject::connect(button, &QPushButton::clicked, keys, [button, target] {
            if (QPlainTextEdit *text = target()) {
                text->insertPlainText(button->text());
                // As typing does: the user sees where the letter went.
                text->ensureCursorVisible();
            }
        });
    }
    return keys;
}

QPlainTextEdit *Floor::makeText() {
    auto *text = new QPlainTextEdit;
    text->setWindowTitle(QStringLiteral("floor text"));
    text->setGeometry(329, 44, 312, 213);
    return text;
}

QWidget *Floor::key(QWidget *keys, int index) {
    return keys->findChild<QWidget *>(QStringLiteral("key_%1").arg(index));
}
