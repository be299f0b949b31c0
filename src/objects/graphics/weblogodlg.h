#pragma once
// The "Logo Properties" dialog: text, font, shape and shadows, four fill
// pages (background, border, text, text border) and a live preview.
#include <QDialog>
#include <QGroupBox>
#include <QStringList>

#include "objects/graphics/weblogo.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class CColorComboBox;
class CFontComboBox;
class CImageComboBox;
class CImageList;
class CPageTabCtrl;
class CSteppedSpin;
class CWebLogoDlg;

// The textures folder's pictures as 45 by 45 thumbnails on white, with the
// full path of each file; read once per program run.
struct LogoTextureList
{
    const CImageList* images = nullptr;
    QStringList paths;
};
const LogoTextureList& LogoTextures();
// Reads the folder again (tests that change it).
void ReloadLogoTextures();

class CWebLogoFillPage : public QWidget
{
    Q_OBJECT
public:
    explicit CWebLogoFillPage(CWebLogoDlg* owner, bool borderPage);

    void SetFill(const LogoFill& fill, bool border3D);
    // Selects the entry whose file is the fill's texture; none found keeps
    // the first entry and leaves the fill's name as it is.
    void SelectTexture(const CString& name);
    const LogoFill& Fill() const { return m_fill; }
    bool Border3D() const { return m_border3D; }

private:
    void EnableByKind();
    void ApplyTexture();
    void Report();

    CWebLogoDlg* m_owner;
    LogoFill m_fill;
    bool m_border3D = false;
    bool m_loading = false;
    QComboBox* m_kind;
    QComboBox* m_gradient;
    QComboBox* m_hatch;
    CImageComboBox* m_texture;
    CColorComboBox* m_start;
    CColorComboBox* m_end;
    QCheckBox* m_3d;
};

class CWebLogoDlg : public QDialog
{
    Q_OBJECT
public:
    CWebLogoDlg(const LogoValues& values, int width, int height, QWidget* parent = nullptr);

    LogoValues m_values;   // the dialog's copies; read back after OK

    // A fill page reports its fill: stored for the tab that is shown.
    void OnFillChanged(const CWebLogoFillPage* page, bool textureChanged);
    void OnBorder3DChanged(bool on);
    // The picture the preview frame shows, of the frame's size.
    QImage RenderPreview(const QSize& frame);
    // Where a W by H logo lands in a frame of fw by fh, keeping proportions.
    static QRect PreviewPlacement(int w, int h, int fw, int fh);
    // The preview frame inside the "Preview" group box.
    QRect PreviewFrame() const;
    int PreviewPaints() const { return m_paints; }

private:
    friend class CLogoPreviewBox;
    void ReadControls();
    void InvalidatePreview();
    void paintPreview(QPainter& painter);

    int m_width;
    int m_height;
    CWebLogo m_preview;
    bool m_initialised = false;
    int m_paints = 0;
    QLineEdit* m_text;
    CFontComboBox* m_font;
    QComboBox* m_size;
    QComboBox* m_hAlign;
    QComboBox* m_vAlign;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strike;
    QCheckBox* m_wrap;
    QCheckBox* m_antiAlias;
    QComboBox* m_shape;
    CSteppedSpin* m_outline;
    CSteppedSpin* m_textShadowX;
    CSteppedSpin* m_textShadowY;
    CSteppedSpin* m_textShadowOpacity;
    CSteppedSpin* m_border;
    CSteppedSpin* m_shapeShadowX;
    CSteppedSpin* m_shapeShadowY;
    CSteppedSpin* m_shapeShadowOpacity;
    CPageTabCtrl* m_tabs;
    CWebLogoFillPage* m_pages[4] = {};
    QGroupBox* m_previewBox;
};

// The "Preview" group box; paints the dialog's preview in its frame.
class CLogoPreviewBox : public QGroupBox
{
    Q_OBJECT
public:
    CLogoPreviewBox(CWebLogoDlg* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CWebLogoDlg* m_owner;
};
