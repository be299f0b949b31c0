#pragma once
// CWebFlash: a movie file for the Flash player, written as an object element
// with a nested embed. The player cannot run here, so the canvas shows the
// placeholder; the movie's size comes from the file's header.
#include "model/webbase.h"

class CWebFlash : public CWebBase
{
    DECLARE_SERIAL(CWebFlash)
public:
    CWebFlash();
    explicit CWebFlash(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Flash"; }
    int GetTypeCode() const override { return 22; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    struct Values
    {
        CString movie;
        CString version = "5,0,0,0";
        CString quality = "High";
        CString scale = "ExactFit";
        CString windowMode = "window";
        int play = 1;
        int loop = 0;
        int menu = 0;
        bool operator==(const Values&) const = default;
    };
    const Values& GetValues() const { return m_values; }
    void SetValues(const Values& v) { m_values = v; }

    // Reads the movie's size from its header (0 by 0 when it cannot be read).
    void MeasureMovie();
    int GetNaturalWidth() const { return m_nNaturalWidth; }
    int GetNaturalHeight() const { return m_nNaturalHeight; }
    // Gives the object the movie's size at its top-left corner; nothing when
    // the size is unknown.
    void FitToMovieSize();

    // What OK in the sheet does: nothing when no value changed; a new movie
    // is measured and the object fitted to it; then one undo step.
    bool ApplyProperties(const Values& values);

private:
    Values m_values;
    int m_nNaturalWidth = 0;
    int m_nNaturalHeight = 0;
};
