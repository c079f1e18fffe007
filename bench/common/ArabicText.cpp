// Arabic keyboard benchmarks — texts of a given size to edit in.
#include "common/ArabicText.h"

#include <QStringList>

QString ArabicText::make(qsizetype units, const QString &lineBreak) {
    // Vocalised words, so shaping and mark placement cost what they cost
    // in a real text.
    static const QStringList words = {
        QStringLiteral("كَتَبَ"),  QStringLiteral("الوَلَدُ"),   QStringLiteral("دَرْسَهُ"),
        QStringLiteral("فِي"),   QStringLiteral("البَيْتِ"),   QStringLiteral("ثُمَّ"),
        QStringLiteral("ذَهَبَ"),  QStringLiteral("إِلَى"),     QStringLiteral("المَدْرَسَةِ"),
        QStringLiteral("مَعَ"),   QStringLiteral("أَصْدِقَائِهِ"), QStringLiteral("صَبَاحًا"),
        QStringLiteral("وَقَرَأَ"), QStringLiteral("كِتَابًا"),   QStringLiteral("جَدِيدًا"),
        QStringLiteral("عَنِ"),   QStringLiteral("اللُّغَةِ"),   QStringLiteral("العَرَبِيَّةِ"),
    };
    QString text;
    text.reserve(units);
    qsizetype line = 0;
    for (qsizetype i = 0; text.size() < units; ++i) {
        const QString &word = words.at(i % words.size());
        if (line > 0 && line + 1 + word.size() > 60) {
            text += lineBreak;
            line = 0;
        } else if (line > 0) {
            text += QLatin1Char(' ');
            ++line;
        }
        text += word;
        line += word.size();
    }
    text.truncate(units);
    // Never end inside a line break.
    if (text.endsWith(QLatin1Char('\r')))
        text.back() = QLatin1Char(' ');
    return text;
}

QString ArabicText::lines(qsizetype lines, int perLine, const QString &lineBreak) {
    const QString line = QString(perLine, QChar(0x0628));
    QString text;
    text.reserve(lines * (perLine + lineBreak.size()));
    for (qsizetype i = 0; i < lines; ++i) {
        if (i > 0)
            text += lineBreak;
        text += line;
    }
    return text;
}
