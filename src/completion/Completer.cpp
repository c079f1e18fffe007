// Arabic keyboard — word completion: the words to offer for the text so far.
#include "completion/Completer.h"

#include "completion/Log.h"
#include "completion/Normaliser.h"

#include <QCoreApplication>
#include <QStandardPaths>

Completer::Sources Completer::installedSources() {
    // The data directories hold Debian's dictionary in /usr/share and one
    // installed elsewhere (or by the user) as well.
    const QString dictionary = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                      QStringLiteral("hunspell/ar.dic"));
    if (dictionary.isEmpty())
        qCInfo(lcCompletion, "no hunspell/ar.dic in the data directories: words come from the "
                             "word counts and the words learned only");
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return {dictionary,
            QStringLiteral(":/completion/frequency.txt"),
            data.isEmpty() ? QString()
                           : data + QStringLiteral("/arabic-keyboard/learned-words.txt"),
            QStringLiteral(":/completion/pairs.txt"),
            cache.isEmpty() ? QString() : cache + QStringLiteral("/arabic-keyboard"),
            QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString()};
}

Completer::Completer(Sources sources)
    : m_sources(std::move(sources)),
      m_reader({m_sources.dictionary, m_sources.frequencies, m_sources.pairs, m_sources.learned,
                m_sources.cacheDir, m_sources.parser},
               maxSuggestions) {}

Completer::~Completer() = default;

QFuture<void> Completer::prepare() {
    // Made here, before any request, as it keeps a timer of this thread;
    // its file is read with the word lists, on their thread.
    if (!m_learned) {
        m_learned = std::make_unique<LearnedWords>(m_sources.learned, LearnedWords::OpenFile(),
                                                   LearnedWords::Load::Later);
        m_learned->whenWritingFails(m_tellLearnedFailed);
    }
    return m_reader.start();
}

bool Completer::isLoaded() const {
    return m_reader.lists() != nullptr;
}

qsizetype Completer::dictionarySize() const {
    const WordListsReader::Dictionary dictionary = m_reader.dictionary();
    return dictionary ? dictionary->stems() : 0;
}

QFuture<void> Completer::listsRead() {
    return m_reader.listsRead();
}

QStringList Completer::suggestions(QStringView textBeforeCaret) const {
    if (!m_ranker) {
        WordListsReader::Lists lists = m_reader.lists();
        if (!lists)
            return {};
        if (lists->learned)
            m_learned->adopt(std::move(*lists->learned));
        m_ranker = std::make_unique<Ranker>(std::move(lists), maxSuggestions);
    }
    if (!m_rankerHasDictionary)
        if (WordListsReader::Dictionary dictionary = m_reader.dictionary()) {
            m_ranker->setDictionary(std::move(dictionary));
            m_rankerHasDictionary = true;
        }
    // The learned words are there: `prepare` made them before the read.
    return m_ranker->rank(*m_learned, textBeforeCaret);
}

namespace {
// How much of the text before the caret tells one text from another when
// a change is undone: far more than a word and the one before it.
constexpr qsizetype tailKept = 64;

// A word of one letter is not learned, nor followed by another.
bool learnable(const QString &word) {
    return Normaliser::fold(word).size() >= 2;
}
} // namespace

void Completer::observe(QStringView textBeforeCaret, qsizetype offset, Change change) {
    const qsizetype end = offset + textBeforeCaret.size();
    // Asked again with nothing changed (the word lists came in, the strip
    // was turned on): no change, so a chosen word's chance of being taken
    // back stays open.
    if (change != Change::WrittenAtCaret && end == m_lastEnd &&
        textBeforeCaret.right(tailKept) == m_lastTail)
        return;
    // A chosen word that the very next change takes back was not meant.
    if (const std::optional<Chosen> chosen = std::exchange(m_chosen, std::nullopt);
        chosen && change != Change::WrittenAtCaret && end == chosen->end &&
        textBeforeCaret.endsWith(chosen->tail))
        learned().unlearn(chosen->word, learnable(chosen->previous) ? chosen->previous : QString());
    const auto finished =
        m_finished.look(textBeforeCaret, offset, change == Change::WrittenAtCaret);
    if (finished) {
        learn(finished->word, finished->previous);
        if (change == Change::WrittenAtCaret && learnable(finished->word))
            m_chosen = Chosen{finished->word, finished->previous, m_lastTail, m_lastEnd};
    }
    m_lastTail = textBeforeCaret.right(tailKept).toString();
    m_lastEnd = end;
}

void Completer::learn(const QString &word, const QString &previous) {
    if (!learnable(word))
        return;
    learned().learn(word, learnable(previous) ? previous : QString());
}

void Completer::forget() {
    learned().forget();
}

void Completer::forget(const QString &word) {
    learned().forget(word);
}

void Completer::whenLearnedWordsFail(std::function<void(LearnedWords::Trouble)> tell) {
    m_tellLearnedFailed = std::move(tell);
    if (m_learned)
        m_learned->whenWritingFails(m_tellLearnedFailed);
}

LearnedWords &Completer::learned() {
    if (!m_learned) {
        m_learned = std::make_unique<LearnedWords>(m_sources.learned);
        m_learned->whenWritingFails(m_tellLearnedFailed);
    }
    return *m_learned;
}
