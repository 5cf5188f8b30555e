#pragma once

#include <QByteArray>
#include <QString>

// The About window's settings. They are read from the user's INI file
// "Ombrix Software CZ/Vidorak.ini" in the configuration folder (~/.config
// on Linux), group [About]; a setting that is missing or empty keeps its
// built-in value. The program never writes the file.
//
//   [About]
//   WebAddress=https://www.ombrix.cz/
//   DownloadAddress=https://www.ombrix.cz/download/vidorak.exe
//   ContactAddress=info@ombrix.cz
//   AccessSalt=any text
//   AccessHash=hex SHA-256 of the salt followed by the word, both in UTF-8
//
// The access word itself is stored nowhere, not even as the built-in value.
// A new one is set by writing a salt with its hash, for example the output of
// printf '%s%s' "$salt" "$word" | sha256sum. A hash without a salt of its
// own has the empty salt.
struct AboutSettings {
    QString WebAddress;
    QString DownloadAddress;
    QString ContactAddress;
    QString AccessSalt;
    QByteArray AccessHash;  // lower-case hex

    static AboutSettings Read();

    // True only when `answer` is the access word exactly: the same characters
    // in the same order, letter case counting, nothing trimmed. An empty
    // answer never is.
    bool IsAccessWord(const QString &answer) const;
};

// The stored form of `word` with `salt`, in lower-case hex.
QByteArray AccessWordHash(const QString &salt, const QString &word);
