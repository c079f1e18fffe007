// Arabic keyboard — text colours that read on their background.
#include "about/Legibility.h"

#include <QFont>

#include <cmath>

namespace {

double luminance(const QColor &colour) {
    const auto linear = [](float channel) {
        return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

QColor mix(const QColor &from, const QColor &to, double share) {
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), a.alpha());
}

} // namespace

namespace Legibility {

double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double neededBy(const QFont &font) {
    const qreal points = font.pointSizeF();
    const bool large = points >= 18 || (points >= 14 && font.weight() >= QFont::Bold);
    return large ? 3.0 : 4.5;
}

QColor backgroundFor(const QColor &text, const QColor &background, double needed) {
    if (contrast(text, background) >= needed)
        return background;
    const QColor away = luminance(text) > luminance(background) ? Qt::black : Qt::white;
    // In steps of 2 %: the first shade that reads, as close to the desktop's
    // colour as that allows.
    for (int step = 1; step <= 50; ++step) {
        const QColor shade = mix(background, away, step / 50.0);
        if (contrast(text, shade) >= needed)
            return shade;
    }
    return away;
}

} // namespace Legibility
