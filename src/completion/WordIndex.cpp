// Arabic keyboard — a read-only list of words, searchable by folded prefix.
#include "completion/WordIndex.h"

#include "completion/ListCache.h"
#include "completion/Normaliser.h"

#include <algorithm>
#include <cstring>

namespace {

// Holds a list of words as bytes, each character being its distance from U+0600, and answers
// searches by folded spelling. Words enter through `add`; `build` then puts them in order, merges
// repeats and raises a tree of highest weights, while `restore` takes arrays already in order and
// raises only the tree. The lookups are binary searches that rely on this order, so they come
// after `build` or `restore`. `weight` and `foldedWeight` fold their argument themselves; the
// other searches expect a key already folded.
constexpr char16_t block = 0x0600;

// The cast to quint8 matters where char is signed: a byte of 0x80 or more would otherwise be
// negative and land below the block. Byte 0x27 gives U+0627.
QChar decode(char b) {
    return QChar(char16_t(block + quint8(b)));
}

bool inBlock(QStringView word) {
    return std::all_of(word.begin(), word.end(),
                       [](QChar c) { return c.unicode() >= block && c.unicode() <= block + 0xFF; });
}

// Compares the folded form of an encoded word with `key`, folding as it
// goes so that a search allocates nothing. With `prefix`, a word that
// starts with the key compares equal.
int compareFolded(QByteArrayView word, QStringView key, bool prefix) {
    // Counts the letters of the key matched so far; ignored characters of the word do not move it.
    qsizetype k = 0;
    for (char b : word) {
        const QChar c = decode(b);
        // Skipped before the test for the end of the key, so that a word with ignored marks after
        // its last letter still equals the key.
        if (Normaliser::isIgnored(c))
            continue;
        // The word has a letter more than the key: it sorts after the key, or matches when only a
        // prefix is asked for. An empty prefix thus matches any word.
        if (k == key.size())
            return prefix ? 0 : 1;
        const QChar f = Normaliser::foldChar(c);
        if (f != key[k])
            return f < key[k] ? -1 : 1;
        ++k;
    }
    // The word ended first: equal if the key is used up too, else the shorter word sorts before
    // the key.
    return k == key.size() ? 0 : -1;
}

// Bytes compared as unsigned, which is the order of the code points.
int compareBytes(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    // memcmp may not be given a null pointer even for no bytes, hence the test of n.
    const int c = n ? std::memcmp(a.data(), b.data(), size_t(n)) : 0;
    // With a common start the shorter goes first: sizes 3 and 5 give 0 - 1 = -1.
    return c != 0 ? c : int(a.size() > b.size()) - int(a.size() < b.size());
}

} // namespace

void WordIndex::add(QStringView word, quint16 weight) {
    if (word.isEmpty() || word.size() > 0xFF || !inBlock(word))
        return;
    const qsizetype at = m_chars.size();
    m_offsets.push_back(quint32(at));
    // Fits a byte, since longer words were turned away above.
    m_lengths.push_back(quint8(word.size()));
    m_weights.push_back(weight);
    m_chars.resize(at + word.size());
    // Taken after the resize, which may move the buffer.
    char *out = m_chars.data() + at;
    for (QChar c : word)
        *out++ = char(c.unicode() - block);
}

void WordIndex::build() {
    // Folding each word once, not at every comparison, makes sorting the
    // dictionary several times faster.
    QByteArray folded(m_chars.size(), Qt::Uninitialized);
    // One entry more than there are words, so that the end of a folded word is the start of the
    // next and needs no array of lengths.
    std::vector<quint32> foldedAt(m_offsets.size() + 1);
    quint32 at = 0;
    // A character is either dropped or gives one byte, so the folded words never outgrow a buffer
    // of the size of `m_chars`.
    for (size_t i = 0; i < m_offsets.size(); ++i) {
        foldedAt[i] = at;
        for (char b : bytesOf(i))
            if (!Normaliser::isIgnored(decode(b)))
                folded[at++] = char(Normaliser::foldChar(decode(b)).unicode() - block);
    }
    foldedAt.back() = at;
    const auto foldedOf = [&](quint32 i) {
        return QByteArrayView(folded.constData() + foldedAt[i], foldedAt[i + 1] - foldedAt[i]);
    };
    // The first ten folded letters as one number decide most comparisons
    // in one step: the sort of a hundred thousand words takes a fraction of
    // the time. Six bits a letter hold the Arabic letters (U+0621 to
    // U+065E) in order; the rest share the last value, and the whole words
    // decide between them.
    struct Key {
        // Ten letters of six bits take 60 of the 64 bits. A place past the end of the word is 0
        // and a letter at least 1: a lone letter of byte 0x27 gives 7 followed by nine zeros.
        quint64 head;
        quint32 index;
    };
    std::vector<Key> keys(m_offsets.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const QByteArrayView f = foldedOf(quint32(i));
        quint64 head = 0;
        for (qsizetype k = 0; k < 10; ++k)
            head = head << 6 | (k < f.size() ? std::clamp(quint8(f[k]) - 0x20, 1, 63) : 0);
        keys[i] = {head, quint32(i)};
    }
    std::sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int byFolded = compareBytes(foldedOf(a.index), foldedOf(b.index));
        // Spellings that fold alike are ordered by their own bytes, which brings identical ones
        // side by side; the merge below looks only at the last word kept.
        return byFolded != 0 ? byFolded < 0 : compareBytes(bytesOf(a.index), bytesOf(b.index)) < 0;
    });
    std::vector<quint32> order(keys.size());
    std::transform(keys.begin(), keys.end(), order.begin(), [](const Key &k) { return k.index; });
    // The characters stay where they are; only the small arrays move.
    std::vector<quint32> offsets;
    std::vector<quint8> lengths;
    std::vector<quint16> weights;
    offsets.reserve(order.size());
    lengths.reserve(order.size());
    weights.reserve(order.size());
    for (quint32 i : order) {
        if (!offsets.empty() &&
            bytesOf(i) == QByteArrayView(m_chars.constData() + offsets.back(), lengths.back())) {
            // A spelling added with weights 5 and 9 stays once, with 9. The bytes of the dropped
            // copy remain in `m_chars`, with no offset to them.
            weights.back() = std::max(weights.back(), m_weights[i]);
            continue;
        }
        offsets.push_back(m_offsets[i]);
        lengths.push_back(m_lengths[i]);
        weights.push_back(m_weights[i]);
    }
    offsets.shrink_to_fit();
    lengths.shrink_to_fit();
    weights.shrink_to_fit();
    // Replaced only after the loop, because `bytesOf` reads the old offsets and lengths by their
    // old places until then.
    m_offsets = std::move(offsets);
    m_lengths = std::move(lengths);
    m_weights = std::move(weights);
    m_chars.squeeze();
    // Last, as the tree copies the merged weights and takes its size from their number.
    buildTree();
}

void WordIndex::buildTree() {
    // The leaves are a power of two, so node i has its halves at 2i and 2i + 1, the root is 1 and
    // entry 0 is unused. Five words give 8 leaves: word 0 is at node 8, word 4 at 12, and nodes 13
    // to 15 stay 0.
    m_leaves = 1;
    while (m_leaves < m_weights.size())
        m_leaves *= 2;
    m_highest.assign(2 * m_leaves, 0);
    std::copy(m_weights.begin(), m_weights.end(), m_highest.begin() + qsizetype(m_leaves));
    // From the last inner node down to the root, so both halves are settled before the node that
    // takes the higher of them.
    for (size_t i = m_leaves - 1; i > 0; --i)
        m_highest[i] = std::max(m_highest[2 * i], m_highest[2 * i + 1]);
}

// The tree is not saved, since `restore` makes it from the weights. The order of these four must
// stay that of the reads there.
void WordIndex::save(ListCache::Writer &out) const {
    out.bytes(m_chars);
    out.array(m_offsets);
    out.array(m_lengths);
    out.array(m_weights);
}

bool WordIndex::restore(ListCache::Reader &in, quint16 mostWeight) {
    m_chars = in.bytes();
    m_offsets = in.array<quint32>();
    m_lengths = in.array<quint8>();
    m_weights = in.array<quint16>();
    bool whole =
        in.ok() && m_lengths.size() == m_offsets.size() && m_weights.size() == m_offsets.size();
    for (size_t i = 0; whole && i < m_offsets.size(); ++i)
        whole = qint64(m_offsets[i]) + m_lengths[i] <= m_chars.size() && m_weights[i] <= mostWeight;
    if (!whole) {
        *this = WordIndex();
        // `listsFromCache` drops the result of this method and asks the reader at the end, so the
        // failure has to be left there too.
        in.fail();
        return false;
    }
    buildTree();
    return true;
}

// The first word whose folded form is not below the key, or the number of words when there is
// none. Words before `low` are below the key, and those from `high` on are not.
size_t WordIndex::lowerBound(QStringView foldedKey) const {
    size_t low = 0, high = m_offsets.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (compareFolded(bytesOf(mid), foldedKey, false) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

size_t WordIndex::endOfPrefix(QStringView foldedPrefix) const {
    size_t low = lowerBound(foldedPrefix), high = m_offsets.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        // A match counts as 0 here and moves the search right, past the whole run: if words 10 to
        // 14 match, the result is 15.
        if (compareFolded(bytesOf(mid), foldedPrefix, true) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void WordIndex::visitBest(QStringView foldedPrefix,
                          const std::function<bool(QStringView, quint16)> &visit) const {
    // An index never built has no tree to walk.
    if (m_offsets.empty())
        return;
    // The runs that make up the words of the prefix, then, the highest
    // first, each run's two halves, down to single words.
    std::vector<size_t> heap;
    // The heap functions keep the greatest by this order in front, so the node with the highest
    // weight is taken first.
    const auto higher = [this](size_t a, size_t b) { return m_highest[a] < m_highest[b]; };
    const auto push = [&](size_t node) {
        heap.push_back(node);
        std::push_heap(heap.begin(), heap.end(), higher);
    };
    // Climbs from the leaves, taking the nodes that exactly cover the range. An odd `low` is a
    // right half whose parent would reach outside, so it is taken itself; an odd `high` likewise
    // gives the node before it. With 8 leaves and words 1 to 5, low 9 and high 14 give node 9,
    // then 5 and 6, which hold word 1, words 2 and 3, and words 4 and 5.
    for (size_t low = lowerBound(foldedPrefix) + m_leaves,
                high = endOfPrefix(foldedPrefix) + m_leaves;
         low < high; low /= 2, high /= 2) {
        if (low & 1)
            push(low++);
        if (high & 1)
            push(--high);
    }
    // One buffer for all the calls: the view given to `visit` holds only during that call.
    QString decoded;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), higher);
        const size_t node = heap.back();
        heap.pop_back();
        // A run gives way to its two halves. As a node carries the highest weight under it, a
        // single word that comes out of the heap is outweighed by none still waiting.
        if (node < m_leaves) {
            push(2 * node);
            push(2 * node + 1);
            continue;
        }
        const QByteArrayView bytes = bytesOf(node - m_leaves);
        decoded.resize(bytes.size());
        for (qsizetype k = 0; k < bytes.size(); ++k)
            decoded[k] = decode(bytes[k]);
        if (!visit(decoded, m_weights[node - m_leaves]))
            return;
    }
}

quint16 WordIndex::weight(QStringView w) const {
    // Asked for every learned word a request looks at: nothing is allocated.
    if (w.isEmpty() || w.size() > 0xFF)
        return 0;
    char encoded[0xFF];
    QChar folded[0xFF];
    qsizetype foldedSize = 0;
    for (qsizetype k = 0; k < w.size(); ++k) {
        // Such a character has no byte of its own: U+0727 would be cut to 0x27 and pass for
        // U+0627.
        if (w[k].unicode() < block || w[k].unicode() > block + 0xFF)
            return 0;
        encoded[k] = char(w[k].unicode() - block);
        if (!Normaliser::isIgnored(w[k]))
            folded[foldedSize++] = Normaliser::foldChar(w[k]);
    }
    const QByteArrayView bytes(encoded, w.size());
    const QStringView key(folded, foldedSize);
    // Several spellings may share the folded key, so the run is walked until the very bytes are
    // met.
    for (size_t i = lowerBound(key);
         i < m_offsets.size() && compareFolded(bytesOf(i), key, false) == 0; ++i)
        if (bytesOf(i) == bytes)
            return m_weights[i];
    return 0;
}

quint16 WordIndex::foldedWeight(QStringView w) const {
    if (w.isEmpty() || w.size() > 0xFF)
        return 0;
    QChar folded[0xFF];
    qsizetype foldedSize = 0;
    // Nothing is encoded into bytes here, so characters outside the block need no check of their
    // own.
    for (QChar c : w)
        if (!Normaliser::isIgnored(c))
            folded[foldedSize++] = Normaliser::foldChar(c);
    const QStringView key(folded, foldedSize);
    quint16 best = 0;
    // Within the run the order is that of the bytes, not of the weights, so the whole run is
    // looked at.
    for (size_t i = lowerBound(key);
         i < m_offsets.size() && compareFolded(bytesOf(i), key, false) == 0; ++i)
        best = std::max(best, m_weights[i]);
    return best;
}

void WordIndex::visitFolded(QStringView folded,
                            const std::function<void(QStringView, quint16)> &visit) const {
    QString decoded;
    for (size_t i = lowerBound(folded);
         i < m_offsets.size() && compareFolded(bytesOf(i), folded, false) == 0; ++i) {
        const QByteArrayView bytes = bytesOf(i);
        decoded.resize(bytes.size());
        for (qsizetype k = 0; k < bytes.size(); ++k)
            decoded[k] = decode(bytes[k]);
        visit(decoded, m_weights[i]);
    }
}

void WordIndex::visitPrefix(QStringView foldedPrefix, qsizetype limit,
                            const std::function<void(QStringView, quint16)> &visit) const {
    QString decoded;
    // `limit` counts the words still allowed; with 0 or less none is visited.
    for (size_t i = lowerBound(foldedPrefix); i < m_offsets.size() && limit-- > 0; ++i) {
        const QByteArrayView bytes = bytesOf(i);
        if (compareFolded(bytes, foldedPrefix, true) != 0)
            break;
        decoded.resize(bytes.size());
        for (qsizetype k = 0; k < bytes.size(); ++k)
            decoded[k] = decode(bytes[k]);
        visit(decoded, m_weights[i]);
    }
}
