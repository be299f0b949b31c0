#pragma once
// "About Veltrano": the program's version on white, the version in red.
#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    // "Version 9.1.0" from the build; "Version 9.0" when the build names none.
    static QString VersionText();
    QLabel* VersionLabel() const { return m_version; }

private:
    QLabel* m_version;
};
