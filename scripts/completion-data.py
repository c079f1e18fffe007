#!/usr/bin/env python3
"""Makes the word counts of word completion and the texts it is measured on.

    scripts/completion-data.py [--keep DIR]

Downloads (apt-get download, no install) four Debian packages and writes:
  data/completion/frequency.txt   "count word" lines, most common first
  data/completion/pairs.txt       "count previous word" lines, most common first
  bench/completion/texts/test.txt    prose never used for the counts
  bench/completion/texts/learn.txt   about 6,000 words of other prose, to learn

Sources (licences in data/copyright):
  debian-handbook        its Arabic translation (GPL-2+ or CC-BY-SA-3.0);
                         sentences wholly in Arabic, in the book's order
  libreoffice-l10n-ar    LibreOffice's Arabic messages (MPL-2.0)
  firefox-esr-l10n-ar,   Mozilla's Arabic messages (MPL-2.0)
  thunderbird-l10n-ar
The front matter and the first two chapters of the book are the test text;
the chapters after them, up to about 6,000 words, the text to learn; the
rest of the book and the messages give the counts: every word, and every
pair of words with only spaces between them that occurs at least twice.
"""
import argparse
import collections
import glob
import html
import os
import re
import struct
import subprocess
import tempfile
import zipfile

PACKAGES = ["debian-handbook", "libreoffice-l10n-ar", "firefox-esr-l10n-ar",
            "thunderbird-l10n-ar"]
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
        counts = collections.Counter()
        pairs = collections.Counter()
        for text in [*rest, *messages(root)]:
            counts.update(WORD.findall(text))
            pairs.update(PAIR.findall(text))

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
    common_pairs = sorted(((n, pair) for pair, n in pairs.items() if n >= 2),
                          key=lambda np: (-np[0], np[1]))
    with open(os.path.join(top, "data/completion/pairs.txt"), "w", encoding="utf-8") as f:
        for n, (previous, word) in common_pairs:
            f.write(f"{n} {previous} {word}\n")
    print(f"test {words(test)} words, learn {words(learn)} words, "
          f"counts {len(counts)} words, {len(common_pairs)} pairs")


if __name__ == "__main__":
    main()
