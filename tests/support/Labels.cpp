// Arabic keyboard tests — a stock label to compare the program's labels with.
#include "support/Labels.h"

#include <QLabel>
#include <QTest>

void Support::aboutTextRows() {
    QTest::addColumn<QString>("name");
    for (const char *name : aboutTexts)
        QTest::newRow(name) << QString::fromLatin1(name);
}

std::unique_ptr<QLabel> Support::stockTwin(const QLabel *label) {
    auto twin = std::make_unique<QLabel>(
        QString(label->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    twin->setTextFormat(label->textFormat());
    twin->setWordWrap(label->wordWrap());
    twin->setAlignment(label->alignment());
    twin->setFrameStyle(label->frameStyle());
    twin->setFont(label->font());
    twin->setPalette(label->palette());
    twin->setAutoFillBackground(true);
    twin->setBackgroundRole(label->backgroundRole());
    twin->setForegroundRole(label->foregroundRole());
    twin->setLayoutDirection(label->layoutDirection());
    twin->setContentsMargins(label->contentsMargins());
    twin->resize(label->size());
    return twin;
}
