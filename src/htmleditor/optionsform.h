#pragma once
// The options window "Nastavení": the look of the main window (status bar,
// tool bar, line wrapping, editor colours) and whether the preview file is
// deleted when the program ends.
#include <QColor>
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TfrmHlavni;

class Tfrmopt : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmopt(TfrmHlavni* main);

    // The delete box, read by the main window when the program ends.
    bool DeletePreview() const;
    // The text colour field, which the main window restores after printing.
    QColor TextColor() const { return m_textColor; }
    QColor BackgroundColor() const { return m_backgroundColor; }

    void done(int result) override;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void SetField(QLineEdit* field, QColor& store, const QColor& color);
    bool ChooseColor(QColor& color);

    TfrmHlavni* m_main;
    QCheckBox* m_chbinli = nullptr;
    QCheckBox* m_chbpn = nullptr;
    QCheckBox* m_chbzara = nullptr;
    QCheckBox* m_chbtemp = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    QColor m_backgroundColor;
    QColor m_textColor;
    bool m_tempDeleteSaved = false;
};
