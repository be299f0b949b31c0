#pragma once
// Reading and writing the edited file as lines of plain text.
//
// A file is read as UTF-8 when it is valid UTF-8, else byte for byte as
// Latin-1, so saving an old 8-bit file gives back the same bytes. Lines are
// written each followed by CR LF. A character that the file's encoding
// cannot hold is written as an HTML numeric character reference, so nothing
// typed is lost.
#include <QString>

struct TextFile
{
    enum class Encoding { Utf8, Utf8WithBom, Latin1 };

    // The editor text: lines joined by '\n', without a final line end.
    QString text;
    Encoding encoding = Encoding::Utf8;

    // Returns false and an error text when the file cannot be read.
    static bool Load(const QString& path, TextFile& file, QString* error);
    // Writes atomically; returns false and an error text on failure.
    bool Save(const QString& path, QString* error) const;
    // The bytes Save writes.
    QByteArray Encode() const;
};
