#pragma once
// The page commands whose work lives in the dialog and output libraries:
// the frame's handlers reach them only through this table, so that a test
// can put recorders in their place and see which entry a command runs and
// with what. By default every entry is the finished function it names.
#include <functional>

#include "platform/cstring.h"

class QWidget;
class CVeltranoDoc;
class CWebBase;

struct CPageCommandCalls
{
    // 32814 Page Properties.
    std::function<bool(CVeltranoDoc& doc, QWidget* parent)> pageProperties;
    // 32887 Page HTML: the page text shown and the dialog that edits the six texts.
    std::function<CString(const CVeltranoDoc& doc)> pageHtmlText;
    std::function<bool(CVeltranoDoc& doc, const CString& generated, QWidget* parent)> pageHtml;
    // 32863 Object HTML, for views that leave the command to the frame.
    std::function<bool(CWebBase& object)> objectHtml;
    // The dialog behind every object's EditObjectHTML; installed at start-up.
    std::function<void(QWidget* parent)> installObjectHtmlEditor;
    // 32937 Hyperlink Style Sheet.
    std::function<bool(CVeltranoDoc& doc, QWidget* parent)> hyperlinkStyleSheet;
    // 32918 Save as Template.
    std::function<bool(CVeltranoDoc& doc, QWidget* parent)> saveAsTemplate;
    // 32917 New From Template: the chosen template's path, empty on Cancel.
    std::function<CString(QWidget* parent)> selectTemplate;
    // 32890 Publish.
    std::function<void(CVeltranoDoc& doc, const CString& servers, const CString& signUpAddress, QWidget* parent)>
        publish;
    // 32912 From Existing HTML Page: asks for the page, imports it and fills
    // the page that openPage opens (none when the user cancels).
    std::function<void(QWidget* parent, const std::function<CVeltranoDoc*()>& openPage)> importHtml;
};

// The HTML import lives in a library of its own that registers itself here
// when it is linked in; without it the command stays disabled.
using ImportHtmlCall = std::function<void(QWidget* parent, const std::function<CVeltranoDoc*()>& openPage)>;
void RegisterImportHtmlCall(ImportHtmlCall call);
bool ImportHtmlAvailable();

// The table in use; every entry is set.
CPageCommandCalls& PageCommandCalls();
// The finished functions, as the program starts with them.
CPageCommandCalls DefaultPageCommandCalls();
