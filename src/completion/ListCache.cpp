// Arabic keyboard — word completion: the parsed word lists kept on disk.
#include "completion/ListCache.h"

#include "completion/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ListCache {

namespace {

constexpr char magic[8] = {'A', 'K', 'W', 'L', 'C', 0, 0, 1};
constexpr qsizetype headerSize = sizeof magic + 8; // and the checksum
// Far more than the lists take (4 MiB): whatever is larger is not read.
constexpr qint64 largest = 64 << 20;

// Enough to tell a flipped or lost byte, at a few instructions for every
// eight bytes: the cache is read at every start.
quint64 checksum(QByteArrayView data) {
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(data.size());
    qsizetype i = 0;
    for (; i + 8 <= data.size(); i += 8) {
        quint64 w;
        std::memcpy(&w, data.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    for (; i < data.size(); ++i)
        h = (h ^ quint8(data[i])) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 31);
}

} // namespace

std::optional<QByteArray> key(const QStringList &files, const QByteArray &what) {
    Writer out;
    out.bytes(what);
    for (const QString &path : files) {
        const QFileInfo info(path);
        if (!info.isFile())
            return std::nullopt;
        out.string(info.absoluteFilePath());
        out.i64(info.size());
        out.i64(info.lastModified().toMSecsSinceEpoch());
    }
    return out.data();
}

std::optional<QByteArray> read(const QString &path, const QByteArray &key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
        return std::nullopt;
    const QByteArray whole = file.readAll();
    const QByteArrayView view(whole);
    if (view.size() < headerSize || std::memcmp(view.data(), magic, sizeof magic) != 0) {
        qCInfo(lcCompletion, "the word lists' cache %ls is not one; read the lists again",
               qUtf16Printable(path));
        return std::nullopt;
    }
    quint64 sum;
    std::memcpy(&sum, view.data() + sizeof magic, sizeof sum);
    const QByteArrayView body = view.sliced(headerSize);
    if (checksum(body) != sum) {
        qCInfo(lcCompletion, "the word lists' cache %ls is damaged; read the lists again",
               qUtf16Printable(path));
        return std::nullopt;
    }
    Reader in(body);
    if (in.bytes() != key || !in.ok())
        return std::nullopt; // made from other files, or from these before they changed
    return whole.sliced(headerSize + 4 + key.size());
}

bool write(const QString &path, const QByteArray &key, const QByteArray &payload) {
    Writer body;
    body.bytes(key);
    QByteArray whole =
        QByteArray(magic, sizeof magic) + QByteArray(8, '\0') + body.data() + payload;
    const quint64 sum = checksum(QByteArrayView(whole).sliced(headerSize));
    std::memcpy(whole.data() + sizeof magic, &sum, sizeof sum);
    QSaveFile file(path);
    const bool written = QDir().mkpath(QFileInfo(path).absolutePath()) &&
                         file.open(QIODevice::WriteOnly) && file.write(whole) == whole.size() &&
                         file.commit();
    if (!written)
        qCInfo(lcCompletion,
               "cannot write the word lists' cache %ls (%ls): the next start "
               "reads the lists again",
               qUtf16Printable(path), qUtf16Printable(file.errorString()));
    return written;
}

} // namespace ListCache
