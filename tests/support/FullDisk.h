// Arabic keyboard tests — a disk with no room left.
#pragma once

#include <QSaveFile>

namespace Support {

// A file whose every write fails, as write(2) does on a full disk; handed
// to the code under test wherever it makes its QSaveFile.
class FullDisk : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

protected:
    qint64 writeData(const char *, qint64) override {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};

} // namespace Support
