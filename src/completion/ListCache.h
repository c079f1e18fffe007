// Arabic keyboard — word completion: the parsed word lists kept on disk, so
// that a later start reads them in a fraction of the parsing's time.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

namespace ListCache {

// What a cache is made of: numbers, strings and arrays of numbers, each in
// this machine's byte order (a cache is never carried to another machine).
class Writer {
public:
    void u32(quint32 v) { raw(&v, sizeof v); }
    void i64(qint64 v) { raw(&v, sizeof v); }
    void string(QStringView s) {
        u32(quint32(s.size()));
        raw(s.utf16(), size_t(s.size()) * 2);
    }
    void bytes(QByteArrayView b) {
        u32(quint32(b.size()));
        raw(b.data(), size_t(b.size()));
    }
    template <typename T> void array(const std::vector<T> &v) {
        static_assert(std::is_arithmetic_v<T>);
        u32(quint32(v.size()));
        raw(v.data(), v.size() * sizeof(T));
    }
    const QByteArray &data() const { return m_data; }

private:
    void raw(const void *p, size_t n) { m_data.append(static_cast<const char *>(p), qsizetype(n)); }
    QByteArray m_data;
};

// Reads what a Writer wrote, trusting nothing: a read past the end, or a
// size larger than what is left, fails the reader, and every later read
// gives zeros and empty values. The one who reads checks ok() at the end,
// and checks each number it uses as an index itself.
class Reader {
public:
    explicit Reader(QByteArrayView data) : m_data(data) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_data.size(); }
    void fail() { m_ok = false; }

    quint32 u32() {
        quint32 v = 0;
        take(&v, sizeof v);
        return v;
    }
    qint64 i64() {
        qint64 v = 0;
        take(&v, sizeof v);
        return v;
    }
    QString string() {
        const qsizetype n = count(2);
        QString s(n, Qt::Uninitialized);
        take(s.data(), size_t(n) * 2);
        return m_ok ? s : QString();
    }
    QByteArray bytes() {
        const qsizetype n = count(1);
        QByteArray b(n, Qt::Uninitialized);
        take(b.data(), size_t(n));
        return m_ok ? b : QByteArray();
    }
    template <typename T> std::vector<T> array() {
        static_assert(std::is_arithmetic_v<T>);
        std::vector<T> v(size_t(count(sizeof(T))));
        take(v.data(), v.size() * sizeof(T));
        return m_ok ? v : std::vector<T>();
    }
    // A count of items of `each` bytes that what is left can hold; 0 and
    // failed otherwise, so that no damaged count makes a huge allocation.
    qsizetype count(qsizetype each) {
        const quint32 n = u32();
        if (!m_ok || qint64(n) * each > m_data.size() - m_at) {
            m_ok = false;
            return 0;
        }
        return qsizetype(n);
    }

private:
    void take(void *out, size_t n) {
        if (!m_ok || qint64(n) > m_data.size() - m_at) {
            m_ok = false;
            return;
        }
        if (n)
            std::memcpy(out, m_data.data() + m_at, n);
        m_at += qsizetype(n);
    }

    QByteArrayView m_data;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// What a cache was made from: each file's path, size and time of change,
// and `what` (the format and whatever else decides its contents). Nothing
// when a file is missing or not a plain file (a pipe is read as it comes):
// such lists are never cached.
std::optional<QByteArray> key(const QStringList &files, const QByteArray &what);

// The payload of the cache at `path` when it was made from `key` and is
// whole; nothing when it is missing, stale, truncated or damaged.
std::optional<QByteArray> read(const QString &path, const QByteArray &key);
// Writes the cache whole or not at all, making its directory; false (and
// reported) when it cannot be written, which costs only the next start's
// time.
bool write(const QString &path, const QByteArray &key, const QByteArray &payload);

} // namespace ListCache
