#pragma once
// The two pages of the gallery sheets. "Images" holds the picture list
// (add, remove, reorder, titles, a preview of the selected picture) and the
// grid; "Style" holds the captions and the frame (a frame style with its
// sample for the photo gallery, a plain border for the lightbox). The
// photo gallery's and the lightbox's pages differ in a few controls only.
#include <QWidget>

#include "modeldlg/propertysheet.h"
#include "objects/galleries/galleryframe.h"
#include "objects/galleries/galleryvalues.h"
#include "render/imageholder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class CColorComboBox;
class CFontComboBox;
class CNumberEdit;

class CGalleryImagesPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum Column { ColPath = 0, ColFile = 1, ColTitle = 2 };

    CGalleryImagesPage(const GalleryValues& values, bool lightbox, QWidget* parent = nullptr);

    void OnInitPage() override;
    // Refuses a thumbnail prefix that holds a folder separator.
    bool OnKillActive() override;
    void OnApply() override;

    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    void OnSelectionChanged();
    void OnTitleEdited(const QString& text);
    // Reads "WxH" (any case); anything else, or "Variable", is -1 x -1.
    static void ParseThumbnailSize(const QString& text, int& width, int& height);
    // Appends a picture: its path, its name and, as title, its name without extension.
    void AppendPicture(const CString& path);

    GalleryValues m_values;

    QTreeWidget* List() const { return m_list; }
    QLineEdit* TitleEdit() const { return m_title; }
    QComboBox* ColumnsCombo() const { return m_columns; }
    QComboBox* ThumbnailSizeCombo() const { return m_thumbSize; }
    QComboBox* TargetCombo() const { return m_target; }
    QLineEdit* WindowNameEdit() const { return m_windowName; }
    QCheckBox* GenerateCheck() const { return m_generate; }
    QLineEdit* PrefixEdit() const { return m_prefix; }
    const CImageHolder& PreviewPicture() const { return m_preview; }
    int ShowPreview() const { return m_nShowPreview; }

private:
    friend class CGalleryPreview;
    QTreeWidgetItem* SelectedFocused() const;
    void UpdateEnabling();

    bool m_lightbox;
    QTreeWidget* m_list;
    QLineEdit* m_title;
    QComboBox* m_columns;
    QComboBox* m_thumbSize;
    QComboBox* m_horz;
    QComboBox* m_vert;
    CNumberEdit* m_padding;
    CNumberEdit* m_spacing;
    QCheckBox* m_aspect;
    QComboBox* m_target = nullptr;
    QLineEdit* m_windowName = nullptr;
    QLabel* m_windowLabel = nullptr;
    QCheckBox* m_generate = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLabel* m_prefixLabel = nullptr;
    QWidget* m_previewBox;
    CImageHolder m_preview;
    int m_nShowPreview = 1;
};

class CWebPhotoGalleryPage1 : public CGalleryImagesPage
{
    Q_OBJECT
public:
    explicit CWebPhotoGalleryPage1(const GalleryValues& values, QWidget* parent = nullptr)
        : CGalleryImagesPage(values, false, parent) {}
};

class CWebLightBoxPage1 : public CGalleryImagesPage
{
    Q_OBJECT
public:
    explicit CWebLightBoxPage1(const GalleryValues& values, QWidget* parent = nullptr)
        : CGalleryImagesPage(values, true, parent) {}
};

class CGalleryStylePage : public CPropertyPage
{
    Q_OBJECT
public:
    CGalleryStylePage(const GalleryValues& values, bool lightbox, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    void OnFrameStyleChange();

    // The style index shown for a font: 3 bold italic, 2 bold, 1 italic, 0.
    static int StyleIndex(const GalleryFont& font);
    static void ApplyStyleIndex(GalleryFont& font, int index);
    // "Default" and the folders of the "gallery" support folder.
    static QStringList FrameStyles();

    GalleryValues m_values;

    QCheckBox* CaptionsCheck() const { return m_captions; }
    QComboBox* SizeCombo() const { return m_size; }
    QComboBox* FontStyleCombo() const { return m_fontStyle; }
    QComboBox* AlignCombo() const { return m_align; }
    QCheckBox* BottomCheck() const { return m_bottom; }
    QComboBox* FrameStyleCombo() const { return m_frameStyle; }
    CNumberEdit* WidthEdit() const { return m_width; }
    CColorComboBox* FrameColorCombo() const { return m_frameColor; }
    CColorComboBox* CaptionColorCombo() const { return m_captionColor; }
    CGalleryFrame& SampleFrame() { return m_sampleFrame; }
    QWidget* Sample() const { return m_sample; }

private:
    friend class CGallerySample;
    void UpdateEnabling();
    void Repaint();

    bool m_lightbox;
    bool m_opened = false;
    QCheckBox* m_captions;
    CFontComboBox* m_face;
    QComboBox* m_fontStyle;
    QComboBox* m_size;
    CColorComboBox* m_captionColor;
    QComboBox* m_align;
    QCheckBox* m_bottom;
    QComboBox* m_frameStyle = nullptr;
    CNumberEdit* m_width;
    CColorComboBox* m_frameColor;
    QWidget* m_sample = nullptr;
    CGalleryFrame m_sampleFrame;
};

class CWebPhotoGalleryPage2 : public CGalleryStylePage
{
    Q_OBJECT
public:
    explicit CWebPhotoGalleryPage2(const GalleryValues& values, QWidget* parent = nullptr)
        : CGalleryStylePage(values, false, parent) {}
};

class CWebLightBoxPage2 : public CGalleryStylePage
{
    Q_OBJECT
public:
    explicit CWebLightBoxPage2(const GalleryValues& values, QWidget* parent = nullptr)
        : CGalleryStylePage(values, true, parent) {}
};
