#pragma once
// The what's-new and readme windows: a fixed read-only text and a close button.
#include <QDialog>

class QPlainTextEdit;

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
    static QString ReadmeText();
};
