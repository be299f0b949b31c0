#pragma once
// Reading and writing the edited file as lines of plain text.
//
// The encoding is decided as a browser decides it: a byte order mark
// (UTF-8, UTF-16 LE or BE) first, then the page's own declaration
// (<meta charset> or an http-equiv Content-Type, found where the engine
// finds it), then UTF-8 when the bytes
// are valid UTF-8, else Windows-1250, the 8-bit encoding of Czech pages.
// The file is written back in that encoding with its own line ends; a file
// whose text was not changed is written back byte for byte. A character that
// an 8-bit encoding cannot hold is written as an HTML numeric character
// reference, so nothing typed is lost.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct TextFile
{
    enum class Encoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Windows1250, Iso88592, Windows1252 };

    // The editor text: lines joined by '\n', without a final line end.
    QString text;
    Encoding encoding = Encoding::Utf8;
    // The line end written between lines: the first one the file used.
    QString lineEnd = QStringLiteral("\r\n");
    // Whether the last line is followed by a line end.
    bool finalLineEnd = true;
    // The bytes and the text as read: an unchanged text writes these bytes.
    QByteArray originalBytes = {};
    QString originalText = {};

    // Returns false and an error text when the file cannot be read.
    static bool Load(const QString& path, TextFile& file, QString* error);
    // The text of bytes read from a file, with the encoding and line ends found.
    static TextFile Decode(const QByteArray& bytes);
    // Writes atomically; returns false and an error text on failure. The
    // characters written as references go to referenced.
    bool Save(const QString& path, QString* error, QStringList* referenced = nullptr) const;
    // The bytes Save writes.
    QByteArray Encode(QStringList* referenced = nullptr) const;
    // The encoding the text is written in: a byte order mark stays; else the
    // text's own declaration decides; else the encoding it was read in.
    Encoding SaveEncoding() const;

    // The encoding a page declares, looked for where the browser engine
    // looks: every <meta> of its head (comments, scripts and the like passed
    // over), and past the head only a <meta> within the first 1024
    // characters; then an XML declaration at its start. Empty when the page
    // declares none, or when the first declaration the engine heeds names
    // an encoding this editor does not write. The bytes are those of the
    // file, one character each.
    static std::optional<Encoding> DeclaredEncoding(QStringView page);
    static std::optional<Encoding> DeclaredEncoding(QLatin1StringView bytes);
    // True when the page declares, where the engine looks, a charset the
    // engine knows, whether this editor writes it or not.
    static bool DeclaresCharset(QStringView page);
    static bool DeclaresCharset(QLatin1StringView bytes);
    // The encoding's name as a page declares it ("windows-1250").
    static QString EncodingName(Encoding encoding);
};
