#pragma once
// CWebGuestbook: a PHP guestbook shown in an inline frame of the page. The
// page carries only the frame; at every generation into a folder the object
// writes the guestbook script, which keeps its entries in a data file on the
// web server. The canvas shows a sample of the guestbook page.
#include <QFont>

#include "model/webbase.h"
#include "objects/services/fontstyle.h"
#include "render/imageholder.h"

// Everything the sheet edits and the record stores, apart from the base part.
struct GuestbookValues
{
    CString nameLabel = "Name:";
    CString title = "Welcome to my guestbook!";
    CString subjectLabel = "Subject:";   // empty: no subject field
    CString emailLabel = "E-mail:";      // empty: no e-mail field
    CString websiteLabel = "Website:";   // empty: no website field
    CString messageLabel = "Message:";
    CString submitText = "Submit";
    CString resetText = "Reset";         // empty: no reset button
    COLORREF pageBackColor = RGB(0xFF, 0xFF, 0xFF);
    CString backgroundPicture;           // full path or web address; empty: none
    CFontStyle titleStyle{RGB(0x0F, 0x44, 0x8E), CFontStyle::kNoBackground, 14, 1};
    CFontStyle messageStyle{RGB(0x12, 0x5E, 0xC6), RGB(0xE0, 0xEB, 0xFB), 10, 0};
    CFontStyle headerStyle{RGB(0x0F, 0x44, 0x8E), RGB(0xAB, 0xCA, 0xF6), 10, 1};
    CFontStyle formStyle{RGB(0x12, 0x5E, 0xC6), RGB(0xFF, 0xFF, 0xFF), 10, 0};
    COLORREF formBackColor = RGB(0xC3, 0xD9, 0xF8);
    COLORREF linkColor = RGB(0x12, 0x5E, 0xC6);
    COLORREF hoverLinkColor = RGB(0x12, 0x5E, 0xC6);
    COLORREF borderColor = RGB(0x12, 0x5E, 0xC6);
    int frameBorder = 1;
    CString adminPassword;               // always a bcrypt hash
    CString dataFile = "./guestbookdb.php";
    CString scriptName = "guestbook.php";
    CString dateFormat = "m/d/Y H:i:s";
    int reserved[5] = {10, 32, 3, 600, 60};   // stored and copied only
    int allowUrls = 1;
    int allowBbcode = 1;
    int showAdminLink = 0;

    bool operator==(const GuestbookValues& o) const;
};

class CWebGuestbook : public CWebBase
{
    DECLARE_SERIAL(CWebGuestbook)
public:
    CWebGuestbook();
    explicit CWebGuestbook(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Guestbook"; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override { return FALSE; }
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    const GuestbookValues& GetValues() const { return m_values; }
    // Takes the values (a password that is not a hash is hashed) and
    // rebuilds the fonts and the label column width.
    void SetValues(const GuestbookValues& values);
    // The sheet's OK: the values, a new admin password when one was typed
    // (empty keeps the stored one), a redraw, the modified mark and one undo step.
    void ApplySheet(const GuestbookValues& values, const CString& newPassword);

    // The guestbook script as written into the output folder.
    CString BuildScript() const;
    // The names the script and its data file take in this generate: the
    // ones asked for, unless another file of the page holds them.
    struct OutputNames
    {
        CString script;   // a bare file name
        CString dataFile; // as the script names it
    };
    OutputNames GetOutputNames() const;
    // The file name the script is written under (no folder part): the
    // stored name, or the default one when the stored name is not a PHP
    // script's (a web server would send it as text, password hash and all).
    CString ScriptFileName() const;
    // The data file the script keeps its entries in, as the script names it:
    // always ending in ".php", and never another file of the page (the
    // script and the background picture included), which the first post
    // would otherwise overwrite.
    CString DataFileName() const;
    // A stored data-file name as the script takes it: empty is the default,
    // and ".php" is added when it does not end so.
    static CString PhpDataFile(const CString& dataFile);
    // A script name the sheet accepts: a file name ending in ".php".
    static bool IsPhpScriptName(const CString& name);
    // Whether a data file, relative to the script's folder, is the script
    // itself (compared ignoring case, "./" and "dir/.." taken away).
    static bool DataFileNamesFile(const CString& dataFile, const CString& fileName);
    int GetLabelColumnWidth() const { return m_nLabelWidth; }
    const QFont& GetTitleFont() const { return m_titleFont; }
    const QFont& GetFormFont() const { return m_formFont; }
    const CString& GetSampleDate() const { return m_strSampleDate; }

    // "#RRGGBB".
    static CString ColorToHtml(COLORREF color);

private:
    // The script with the given data file.
    CString ScriptText(const CString& dataFile) const;
    void RebuildFonts();
    void DrawSample(QPainter* painter, const CRect& area);

    GuestbookValues m_values;
    QFont m_titleFont, m_messageFont, m_headerFont, m_formFont;
    CString m_strSampleDate;
    CImageHolder m_backImage;
    bool m_bBackImageTried = false;
    int m_nLabelWidth = 0;
};
