// The navigation bar's HTML: a table of linked button pictures, with the
// mouse-over swap and the sound when the bar has them.
#include "model/richhtml.h"
#include "model/utils.h"
#include "objects/navigation/webnavigationbar.h"
#include "platform/paths.h"
#include "platform/outputnames.h"

namespace {

// A picture name as an attribute value, '&' escaped for the same reason.
CString NameAttribute(const CString& name) { return RichHtml::EscapeScriptAttribute(name); }

} // namespace

// The bare flag is ignored, so the table comes out the same with or without it. A bar without
// buttons still gives a table, just one with no rows.
CString CWebNavigationBar::GetHTML(BOOL, BOOL preview)
{
    // Has to run before the loop: OutputFiles starts from the stored picture names, and this call
    // makes those fit the output format.
    SettlePictureNames();
    // Alone (outside a generate) the bar's own buttons still keep apart.
    COutputNames::Run names;
    // A style chosen in the sheet is fetched without waiting: it may have
    // arrived since.
    if (!IsStyleLoaded())
        LoadStyleImage();
    // All cells share the style picture's size. While that picture is not loaded, the widths and
    // heights are written as 0.
    const CSize size = IsStyleLoaded() ? m_styleImage.GetSize() : CSize(0, 0);
    const CString w = IntToString(size.cx);
    const CString h = IntToString(size.cy);
    const CString soundFile = m_strSoundPath.IsEmpty() ? CString() : paths::PageReference(m_strSoundPath);
    // The object id keeps bars with different ids apart: id 7 gives "navsound7". PlaySound is
    // called with the same name that the embed after the table declares.
    const CString sound = soundFile.IsEmpty() ? CString() : CString::Formatted("navsound%d", m_nId);
    const bool hover = HoverDiffers();
    const int n = m_buttons.GetSize();
    const bool vertical = m_nOrientation == 1;

    CString html = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"";
    html += " id=\"" + m_strName + "\"";
    html += ">\r\n";
    // Three buttons make 3 rows of 1 column when vertical, otherwise 1 row of 3 columns. Without
    // buttons there are 0 rows either way.
    const int rows = vertical ? n : (n > 0 ? 1 : 0);
    const int columns = vertical ? 1 : n;
    for (int row = 0; row < rows; ++row) {
        html += "<tr>\r\n";
        for (int column = 0; column < columns; ++column) {
            const int index = vertical ? row : column;
            const CString& b = m_buttons[index];
            const ButtonFiles files = OutputFiles(index);
            CString link = Field(b, 2);
            if (preview && !HasUrlScheme(link))
                link = "nolinks.html";
            const CString target = Field(b, 3);
            const CString picture = outputnames::Address(files.picture);
            const CString over = outputnames::Address(files.over);
            const CString alt = Field(b, 5);
            // The same id goes into the img tag and into both SwapImage calls, which is how the
            // script finds the picture to change.
            const CString id = PictureId(files.picture);
            html += "<td align=\"left\" valign=\"top\" width=\"" + w + "\" height=\"" + h + "\">";
            html += "<a href=\"" + RichHtml::EscapeAttribute(link) + "\"";
            if (!target.IsEmpty())
                html += " target=\"" + RichHtml::EscapeAttribute(target) + "\"";
            html += ">";
            html += "<img id=\"" + NameAttribute(id) + "\" src=\"" + NameAttribute(picture) +
                    "\" ";
            if (!alt.IsEmpty())
                html += "alt=\"" + RichHtml::EscapeAttribute(alt) + "\" title=\"" + RichHtml::EscapeAttribute(alt) +
                        "\" ";
            else
                html += "alt=\"" + RichHtml::EscapeAttribute(link) + "\" ";
            html += "align=\"top\" border=\"0\" width=\"" + w + "\" height=\"" + h + "\"";
            if (hover) {
                html += " onmouseover=\"SwapImage(1,0,'" + RichHtml::EscapeScriptStringAttribute(id) + "','" + RichHtml::EscapeScriptStringAttribute(over) +
                        "')";
                if (!sound.IsEmpty())
                    html += ";PlaySound('" + sound + "')";
                // Leaving the button puts back the very address used in src, so the normal look
                // returns.
                html += "\" onmouseout=\"SwapImage(0,0,'" + RichHtml::EscapeScriptStringAttribute(id) + "','" + RichHtml::EscapeScriptStringAttribute(picture) + "')\"";
            } else if (!sound.IsEmpty()) {
                // Without a differing mouse-over look there is nothing to swap, but the sound
                // still plays.
                html += " onmouseover=\"PlaySound('" + sound + "')\"";
            }
            html += "></a></td>\r\n";
            // Gaps go only between buttons: three buttons get two spacer cells, and a spacing of 0
            // gets none.
            if (!vertical && m_nSpacing > 0 && column < columns - 1)
                html += "<td width=\"" + IntToString(m_nSpacing) + "\"></td>";
        }
        html += "</tr>\r\n";
        if (vertical && m_nSpacing > 0 && row < rows - 1)
            html += "<tr><td height=\"" + IntToString(m_nSpacing) + "\"></td></tr>";
    }
    html += "</table>\r\n";
    if (!sound.IsEmpty())
        html += "<embed name=\"" + sound + "\" src=\"" + RichHtml::EscapeAddress(soundFile) +
                "\" type=\"application/x-mplayer2\" autostart=\"false\" mastersound hidden=\"true\" volume=\"100\" "
                "width=\"0\" height=\"0\">\r\n";
    return html;
}
