#!/usr/bin/env python3
"""Makes the word counts of word completion and the texts it is measured on.

    scripts/completion-data.py [--keep DIR]

Downloads (apt-get download, no install) seven Debian packages and writes:
  data/completion/frequency.txt   "count word" lines, most common first
  data/completion/pairs.txt       "count previous word" lines, most common first
  bench/completion/texts/test.txt    prose never used for the counts
  bench/completion/texts/learn.txt   about 6,000 words of other prose, to learn

Sources (licences in data/copyright):
  data/completion/everyday/*.txt   everyday messages written for the project
                         (Expat): chat, daily life, questions and answers,
                         occasions, letters, school, family, shopping,
                         health, plans, money, food, children, offices...;
                         Debian and npm hold no everyday Arabic prose with
                         counts
  tesseract-ocr-ara      the word list of Tesseract's Arabic model (Apache-2.0):
                         113,000 words of everyday web text, without counts
  debian-handbook        its Arabic translation (GPL-2+ or CC-BY-SA-3.0);
                         sentences wholly in Arabic, in the book's order
  libreoffice-l10n-ar    LibreOffice's Arabic messages (MPL-2.0)
  firefox-esr-l10n-ar,   Mozilla's Arabic messages (MPL-2.0)
  thunderbird-l10n-ar
  hunspell-ar            Debian's Arabic dictionary (GPL-2+ or LGPL-2.1+ or
                         MPL-1.1), only to tell its stems from guesses
The front matter and the first two chapters of the book are the test text;
the chapters after them, up to about 6,000 words, the text to learn; the
rest of the book and the messages give the counts of words and of pairs of
words with only spaces between them (a pair seen at least twice).

A count is made of four parts, so that a word of everyday writing is not
outranked by the vocabulary of software:
  - the everyday messages: EVERYDAY_WEIGHT for each time the word occurs;
  - the word list: a word of it counts WEB_WEIGHT for itself and as much
    again for each other word of the list that is it with a prefix (و ف ب ل
    ك and the article) or an attached pronoun: a word common on the web
    shows up in many such forms, a rare one in few or none;
  - the book: PROSE_WEIGHT for each time the word occurs;
  - the messages: once for each time, but only for a word the list or the
    book has too (what only software says, names of languages and
    countries in their hundreds, is left out).
The word list is taken as it is, less what is no word: words of three
letters or fewer that neither the book nor the dictionary's stems have,
and tanween written as nun (شكرن where شكرا is in the list). Once counted,
web misspellings of a counted word and words glued to الله go (see
misspelt), with the pairs they are in.
Spellings that differ only in harakat, shadda or tatweel are counted under
the bare one when a source has it. Pairs are counted in the everyday
messages (EVERYDAY_WEIGHT each), the book (PROSE_WEIGHT each) and the
software messages (once). A pair whose first word is SENTENCE_START is a
word that begins a line or follows a sign (. ، ؟ ! : ؛) in the everyday
messages: what a message, or a sentence of one, begins with.
"""
import argparse
import collections
import glob
import html
import math
import os
import re
import struct
import subprocess
import tempfile
import zipfile

PACKAGES = ["debian-handbook", "libreoffice-l10n-ar", "firefox-esr-l10n-ar",
            "thunderbird-l10n-ar", "tesseract-ocr-ara", "hunspell-ar"]
TESSDATA = "usr/share/tesseract-ocr/5/tessdata/ara.traineddata"
DICTIONARY = "usr/share/hunspell/ar.dic"
EVERYDAY = "data/completion/everyday"
WEB_WEIGHT = 2
PROSE_WEIGHT = 4
EVERYDAY_WEIGHT = 100
PREFIXES = ["و", "ف", "ب", "ل", "ك", "وب", "ول", "فب", "فل", "وك"]
ARTICLES = ["ال", "وال", "فال", "بال", "كال", "وبال", "لل", "ولل"]
PRONOUNS = ["ه", "ها", "هم", "هما", "هن", "ك", "كم", "كما", "كن", "نا", "ي"]
BOOK = "usr/share/doc/debian-handbook/html/ar-MA"
TEST_ENDS_BEFORE = "existing-setup.html"  # chapter 3
LEARN_WORDS = 6000
# Letters, harakat, tatweel and the rest of the Arabic block's letters: what
# the program takes for a word.
WORD = re.compile(r"[\u0621-\u063A\u0640-\u065F\u0670-\u06D3]+")
ARABIC_WORD = re.compile(r"[\u0621-\u064A]+")
# Two words with only spaces between them; overlapping, so that every word
# is counted after the one before it.
PAIR = re.compile(r"(?<![\u0621-\u063A\u0640-\u065F\u0670-\u06D3])(?=(%s) +(%s))"
                  % (WORD.pattern, WORD.pattern))
# The word before a word that begins a sentence, in pairs.txt; no word is
# spelled so.
SENTENCE_START = "."
# A word that begins a line or follows a sign.
START = re.compile(r"(?:^|[.،؟!:؛])[ \t]*(%s)" % WORD.pattern)
# A sentence with any of these is a command, a path or a name in Latin
# letters, not prose.
NOT_PROSE = re.compile(r"[A-Za-z0-9/_→=<>$#\[\]{}|\\@%*]")


def fetch(tmp):
    subprocess.run(["apt-get", "download", *PACKAGES], cwd=tmp, check=True)
    for deb in glob.glob(os.path.join(tmp, "*.deb")):
        subprocess.run(["dpkg-deb", "-x", deb, os.path.join(tmp, "root")], check=True)
    return os.path.join(tmp, "root")


def chapters(root):
    """The book's pages in its order, each as its Arabic sentences."""
    book = os.path.join(root, BOOK)
    with open(os.path.join(book, "index.html"), encoding="utf-8") as f:
        index = f.read()
    order = []
    for page in re.findall(r'href="([^"#/:]+\.html)', index):
        if page not in order and page != "index.html":
            order.append(page)
    seen = set()
    for page in order:
        with open(os.path.join(book, page), encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r"<(script|style|pre)[^>]*>.*?</\1>", "\n", text, flags=re.S)
        text = re.sub(r"</?(p|div|h\d|li|td|th|dt|dd|br|tr|table|ul|ol|title)\b[^>]*>", "\n",
                      text)
        text = html.unescape(re.sub(r"<[^>]+>", "", text))
        sentences = []
        for block in text.split("\n"):
            for s in re.findall(r"[^.!؟?]*[.!؟?]", " ".join(block.split())):
                s = s.strip()
                if len(ARABIC_WORD.findall(s)) >= 5 and not NOT_PROSE.search(s) and s not in seen:
                    seen.add(s)
                    sentences.append(s)
        yield page, sentences


def messages(root):
    for mo in glob.glob(os.path.join(root, "usr/lib/libreoffice/**/*.mo"), recursive=True):
        with open(mo, "rb") as f:
            data = f.read()
        order = "<" if struct.unpack("<I", data[:4])[0] == 0x950412DE else ">"
        count, _, translated = struct.unpack(order + "3I", data[8:20])
        for i in range(count):
            length, at = struct.unpack(order + "2I", data[translated + 8 * i:translated + 8 * i + 8])
            yield data[at:at + length].decode("utf-8", "replace")
    for xpi in glob.glob(os.path.join(root, "usr/lib/*/**/*.xpi"), recursive=True):
        with zipfile.ZipFile(xpi) as z:
            for name in z.namelist():
                if name.endswith((".ftl", ".properties", ".dtd")):
                    yield z.read(name).decode("utf-8", "replace")


def tesseract_words(path):
    """The words of a Tesseract model's word list (its squished DAWG)."""
    with open(path, "rb") as f:
        data = f.read()
    (n,) = struct.unpack("<i", data[:4])
    offsets = struct.unpack("<%dq" % n, data[4:4 + 8 * n])

    def component(i):
        end = min([o for o in offsets[i + 1:] if o >= 0] + [len(data)])
        return data[offsets[i]:end]

    # Components 21 and 19: the LSTM's character set and its word list.
    charset = component(21).decode("utf-8").split("\n")
    chars = [line.split(" ")[0] for line in charset[1:1 + int(charset[0])]]
    dawg = component(19)
    _, charset_size, edges = struct.unpack("<hii", dawg[:10])
    records = struct.unpack("<%dQ" % edges, dawg[10:10 + 8 * edges])
    letter_bits = math.ceil(math.log2(charset_size))
    found = []
    # Each node is a run of edges, the last one marked; an edge brings a
    # letter, whether a word ends there, and the node it leads to.
    stack = [(0, "")]
    while stack:
        edge, prefix = stack.pop()
        while True:
            record = records[edge]
            flags = (record >> letter_bits) & 7
            word = prefix + chars[record & ((1 << letter_bits) - 1)]
            if flags & 4:
                found.append(word)
            if record >> (letter_bits + 3):
                stack.append((record >> (letter_bits + 3), word))
            if flags & 1:
                break
            edge += 1
    return found


def stems(root):
    with open(os.path.join(root, DICTIONARY), encoding="utf-8") as f:
        return {line.split("/")[0].split()[0] for line in f if line.strip()}


def web_words(listed, book, dictionary):
    """The word list less what is no word, each with how many of its forms
    with a prefix or a pronoun the list holds."""
    listed = {w for w in listed if WORD.fullmatch(w)}
    kept = set()
    for w in listed:
        bare = re.sub("[\u064B-\u0652\u0640\u0670]", "", w)
        if len(bare) <= 3 and w not in book and w not in dictionary:
            continue
        if w.endswith("ن") and (w[:-1] + "ا" in listed or w[:-1] + "\u064Bا" in listed
                                or w[:-1] + "ا\u064B" in listed):
            continue
        kept.add(w)
    family = collections.Counter()
    for w in kept:
        stem = w[:-1] + "ت" if w.endswith("ة") else w
        n = sum(p + w in kept for p in PREFIXES) + sum(stem + s in kept for s in PRONOUNS)
        n += sum(p + stem + s in kept for p in PREFIXES for s in PRONOUNS)
        if not w.startswith("ال"):
            n += sum(a + w in kept for a in ARTICLES)
        family[w] = n
    return family


MARKS = re.compile("[\u064B-\u0652\u0640\u0670]")


def everyday(top):
    """The words and pairs of the everyday messages written for the project."""
    words_, pairs = collections.Counter(), collections.Counter()
    for path in sorted(glob.glob(os.path.join(top, EVERYDAY, "*.txt"))):
        with open(path, encoding="utf-8") as f:
            for line in f:
                words_.update(WORD.findall(line))
                pairs.update(PAIR.findall(line))
                pairs.update((SENTENCE_START, w) for w in START.findall(line.strip()))
    return words_, pairs


def combine(web, book, said, written=collections.Counter()):
    """The counts of every word, from its three parts. Spellings that differ
    only in harakat, shadda or tatweel are one word, counted under its bare
    spelling when the list or the book has it that way: that is how most
    people write it (the marks are on the keyboard's second layer)."""
    counts = collections.Counter()
    for w, n in web.items():
        counts[w] += WEB_WEIGHT * (1 + n)
    for w, n in book.items():
        counts[w] += PROSE_WEIGHT * n
    for w, n in said.items():
        if w in web or w in book:
            counts[w] += n
    for w, n in written.items():
        counts[w] += EVERYDAY_WEIGHT * n
    for w in [w for w in counts if MARKS.search(w)]:
        bare = MARKS.sub("", w)
        if bare in web or bare in book or bare in written:
            counts[bare] += counts.pop(w)
    return counts


# What is glued to the name of God: "الحمدالله", "انشالله" are two words
# written as one; a proclitic before it ("والله", "بالله", "لله") and names
# built on it ("عبدالله") are words.
GOD = ("الله", "لله")
NAMES_BEFORE_GOD = ("عبد", "عبيد")


def misspelt(word, counts):
    """Whether a counted form is a web misspelling of another counted word,
    or two words glued, and so never to be offered from the counts:
      - a madda for tanween alef (شكرآ for شكرا);
      - teh for teh marbuta (كتابت for كتابة) when the teh marbuta
        spelling is counted more and the stem shows no verb (كتبوا, يكتب:
        then it is the verb's teh, as in فكرت);
      - heh for teh marbuta (مدرسه for مدرسة) likewise, when the teh
        marbuta spelling is counted more than the stem alone too (كتاب
        over كتابة: then the heh is the pronoun of كتابه);
      - a word glued to الله or لله (see GOD)."""
    for god in GOD:
        if word.endswith(god):
            before = word[:-len(god)]
            if before.endswith(NAMES_BEFORE_GOD):
                return False
            # One letter before it is a proclitic; two, a word when counted.
            return len(before) >= 3 or (len(before) == 2 and before in counts)
    if len(word) < 3:
        return False
    stem, last = word[:-1], word[-1]
    if last == "آ":
        return stem + "ا" in counts
    marbuta = counts.get(stem + "ة", 0)
    if last == "ت":
        return marbuta > counts[word] and not looks_verbal(stem, counts)
    if last == "ه":
        return (marbuta > counts[word] and marbuta > counts.get(stem, 0)
                and not looks_verbal(word, counts))
    return False


def looks_verbal(stem, counts):
    """Whether the counts have the stem as a verb: with the plural's وا or
    تم, or in the present with ي."""
    forms = [stem + "وا", "ي" + stem, stem + "تم"]
    if stem[0] in "أا":
        forms += ["يأ" + stem[1:], "يا" + stem[1:]]
    return any(f in counts for f in forms)


def drop_misspelt(counts, pairs):
    """The counts and pairs less every misspelt form (see misspelt): a user
    who writes one learns it."""
    gone = {w for w in counts if misspelt(w, counts)}
    return ({w: n for w, n in counts.items() if w not in gone},
            {p: n for p, n in pairs.items() if p[0] not in gone and p[1] not in gone})


def words(texts):
    return sum(len(t.split()) for t in texts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", help="download into this folder and keep it")
    args = parser.parse_args()
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with tempfile.TemporaryDirectory() as tmp:
        where = args.keep or tmp
        os.makedirs(where, exist_ok=True)
        root = fetch(where)
        test, learn, rest = [], [], []
        part = test
        for page, sentences in chapters(root):
            if page == TEST_ENDS_BEFORE:
                part = learn
            if part is learn and words(learn) >= LEARN_WORDS:
                part = rest
            if sentences:
                part.append(" ".join(sentences))
        book, said = collections.Counter(), collections.Counter()
        pairs, seen = collections.Counter(), collections.Counter()
        for text in rest:
            book.update(WORD.findall(text))
            for pair in PAIR.findall(text):
                pairs[pair] += PROSE_WEIGHT
                seen[pair] += 1
        for text in messages(root):
            said.update(WORD.findall(text))
            pairs.update(PAIR.findall(text))
            seen.update(PAIR.findall(text))
        web = web_words(tesseract_words(os.path.join(root, TESSDATA)), book, stems(root))
    written, written_pairs = everyday(top)
    for pair, n in written_pairs.items():
        pairs[pair] += EVERYDAY_WEIGHT * n
        seen[pair] += 2 * n  # as a count of a sentence written on purpose
    counts = combine(web, book, said, written)
    counts, pairs = drop_misspelt(counts, pairs)

    texts = os.path.join(top, "bench/completion/texts")
    os.makedirs(texts, exist_ok=True)
    for name, paragraphs in (("test.txt", test), ("learn.txt", learn)):
        with open(os.path.join(texts, name), "w", encoding="utf-8") as f:
            f.write("\n".join(paragraphs) + "\n")
    with open(os.path.join(top, "data/completion/frequency.txt"), "w", encoding="utf-8") as f:
        for word, n in sorted(counts.items(), key=lambda kv: (-kv[1], kv[0])):
            f.write(f"{n} {word}\n")
    # A pair seen once says little of what follows what, and would triple
    # the file.
    common_pairs = sorted(((n, pair) for pair, n in pairs.items() if seen[pair] >= 2),
                          key=lambda np: (-np[0], np[1]))
    with open(os.path.join(top, "data/completion/pairs.txt"), "w", encoding="utf-8") as f:
        for n, (previous, word) in common_pairs:
            f.write(f"{n} {previous} {word}\n")
    print(f"test {words(test)} words, learn {words(learn)} words, "
          f"counts {len(counts)} words, {len(common_pairs)} pairs")


if __name__ == "__main__":
    main()
