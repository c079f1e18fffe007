// Arabic keyboard — turns an icon PNG into the raw pixels the program shows.
//
//   icon-pixels IN.png OUT
//
// OUT holds the picture as premultiplied 32-bit ARGB in this machine's byte
// order, row after row, and nothing else. The program puts it on screen as
// it is: no decoder, no image plug-ins looked up while its windows open.
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon-pixels IN.png OUT\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1]), "png")
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() != image.height()) {
        std::fprintf(stderr, "icon-pixels: %s is no square PNG\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "icon-pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return out.flush() ? 0 : 1;
}
