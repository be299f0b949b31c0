#pragma once
// The what's-new and readme windows: a fixed read-only text and a close button.
#include <QDialog>

class QPlainTextEdit;

// The text with the lines of each paragraph joined into one line, so the
// window wraps a paragraph to its own width. Blank lines, indented lines,
// list items and numbered headings keep their own lines, and so does the
// line after a line that ends in a colon.
QString UnwrapParagraphs(const QString& text);

class TextWindow : public QDialog
{
    Q_OBJECT
public:
    TextWindow(const char* objectName, const QString& caption, const QString& text, QSize clientSize,
               QWidget* parent);
    QString Text() const;

private:
    QPlainTextEdit* m_memo1 = nullptr;
};

class Tfrmnew : public TextWindow
{
    Q_OBJECT
public:
    explicit Tfrmnew(QWidget* parent);
    static QString WhatsNewText();
};

class Tfrmread : public TextWindow
{
    Q_OBJECT
public:
    explicit Tfrmread(QWidget* parent);
    // The readme as written, its paragraphs broken into lines.
    static QString ReadmeText();
};
