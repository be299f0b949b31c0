#pragma once
// The "Style" page of the navigation bar: font, size, colours, alignment,
// the normal and mouse-over style pictures (the built-in button and every
// picture of the "navbar" folders), the mouse-over sound and a live preview
// that shows the mouse-over look and plays the sound under the pointer.
#include <QWidget>

#include "modeldlg/propertysheet.h"
#include "objects/navigation/webnavigationbar.h"

class QComboBox;
class QLabel;
class QLineEdit;
class CColorComboBox;
class CFontComboBox;
class CNavBarPreview;
class CSoundPreview;

class CWebNavigationBarPage2 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebNavigationBarPage2(const NavBarStyleValues& values, QWidget* parent = nullptr);
    ~CWebNavigationBarPage2() override;

    void OnInitPage() override;
    void OnApply() override;

    // Fills both style lists: the built-in style, then every picture that
    // loads from the program's and the user's "navbar" folders.
    void LoadStyleLists();
    void OnNormalStyleChange();
    void OnHoverStyleChange();
    void OnBrowseSound();
    // The preview's pointer entered the button: the sound plays.
    void OnPreviewHover();

    // The style index shown for a font: 3 bold italic, 2 bold, 1 italic, 0.
    static int StyleIndex(const NavBarFont& font);
    static void ApplyStyleIndex(NavBarFont& font, int index);

    NavBarStyleValues m_values;

    QComboBox* NormalList() const { return m_normal; }
    QComboBox* HoverList() const { return m_hover; }
    CColorComboBox* TextColorCombo() const { return m_text; }
    CColorComboBox* HoverColorCombo() const { return m_hoverColor; }
    QLineEdit* SoundEdit() const { return m_sound; }
    CNavBarPreview* Preview() const { return m_preview; }
    QLabel* SoundStatus() const { return m_soundStatus; }
    const CImageHolder& NormalPicture() const { return m_normalPicture; }
    const CImageHolder& HoverPicture() const { return m_hoverPicture; }

private:
    friend class CNavBarPreview;
    void ReadBack();
    void LoadPicture(CImageHolder& holder, QComboBox* list, CString& path);

    CFontComboBox* m_face;
    QComboBox* m_style;
    QComboBox* m_size;
    CColorComboBox* m_text;
    QComboBox* m_align;
    QComboBox* m_normal;
    QComboBox* m_hover;
    CColorComboBox* m_hoverColor;
    QLineEdit* m_sound;
    QLabel* m_soundStatus;
    CNavBarPreview* m_preview;
    CSoundPreview* m_player;
    CImageHolder m_normalPicture;
    CImageHolder m_hoverPicture;
    bool m_normalLoaded = false;
    bool m_hoverLoaded = false;
};

// The "Preview" area: the button at its natural size, centred, with the
// text "Veltrano"; the mouse-over look while the pointer is over it.
class CNavBarPreview : public QWidget
{
    Q_OBJECT
public:
    explicit CNavBarPreview(CWebNavigationBarPage2* page);
    bool IsHover() const { return m_hover; }
    QRect ButtonRect() const { return m_button; }
    // Pointer moves as the page gets them, in this widget's coordinates.
    void PointerAt(const QPoint& pos);
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CWebNavigationBarPage2* m_page;
    QRect m_button;
    bool m_hover = false;
};
