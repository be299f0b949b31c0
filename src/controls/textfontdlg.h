#pragma once
// The "Font" dialog of the text Font command and the guestbook's font
// settings: face, style, size, colour, highlight and underline with a live
// sample. The owner sets the values before exec(); they change only when
// the user leaves with OK.
#include <QDialog>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CColorComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

class CTextFontDlg : public QDialog
{
    Q_OBJECT
public:
    struct Values
    {
        bool bold = false;
        bool italic = false;
        int size = 10;                                       // points
        COLORREF color = RGB(0, 0, 0);
        COLORREF highlight = static_cast<COLORREF>(-1);      // -1: none
        COLORREF automaticColor = RGB(255, 255, 255);        // carried by "Automatic"
        CString face;
        bool underline = false;
        CString style;                                       // "Regular", "Italic", ...
    };

    // The sizes offered, in list order.
    static const std::vector<int>& SizeTable();

    explicit CTextFontDlg(QWidget* parent = nullptr);

    // Sets the values and shows them in the controls.
    void SetValues(const Values& values);
    const Values& GetValues() const { return m_values; }
    // The values as the controls show them now (committed on OK).
    const Values& PendingValues() const { return m_pending; }
    // The font the sample is drawn in.
    QFont SampleFont() const;

    void accept() override;

private:
    void BuildLayout();
    void SelectFace(const CString& face);
    void UpdateSample();
    void OnStyleChanged();
    void OnSizeChanged();
    void OnFaceChanged();
    void OnFaceTyped(const QString& text);
    void OnColorChanged();
    void OnHighlightChanged();
    void TakeControlValues();

    Values m_values;
    Values m_pending;
    QLineEdit* m_faceEdit = nullptr;   // the face as typed or chosen
    QListWidget* m_faces = nullptr;
    QListWidget* m_styles = nullptr;
    QListWidget* m_sizes = nullptr;
    CColorComboBox* m_color = nullptr;
    CColorComboBox* m_highlight = nullptr;
    QCheckBox* m_underline = nullptr;
    QLabel* m_sample = nullptr;
};
