/*
 * Holds the fixed list of commands with their texts and works out which keys run each of them.
 * CommandTable builds the rows once, and FindCommand finds a row by id through an index of
 * pointers into that list. CommandShortcuts starts from the program's own keys in OwnShortcuts and
 * adds the desktop's keys for the commands StandardKeyFor knows, leaving out those that another
 * command has a prior claim to. The order of the rows therefore matters beyond grouping: it
 * settles which command gets a desktop key that two of them could have.
 */
#include "shell/commandtable.h"

#include <QGuiApplication>
#include <map>
#include <set>

#include "shell/commandids.h"

// Returns the same list on every call. It is constant and lives until the program ends, so
// pointers to its rows stay valid, which FindCommand relies on. A command with keys in
// OwnShortcuts or an entry in StandardKeyFor needs a row here: CommandShortcuts walks these rows
// to learn which keys are spoken for, and would miss the keys of a command that has none.
const QList<CommandInfo>& CommandTable()
{
    // In a menu text '&' marks the letter that picks the item, and a tab parts the label from the
    // name of a key. That name is text only and binds nothing. "Default &Browser\tF5" works
    // because OwnShortcuts also returns F5 for PreviewDefault, so the two have to be changed
    // together. AlignLeft shows "Ctrl+Left Arrow", but CommandShortcuts returns no key for it. The
    // last string of a row may be empty, and for Escape the description is empty too.
    static const QList<CommandInfo> table = {
        // File
        {cmd::NewBlankPage, "&New Blank Page", "Create a new blank page", "document-new"},
        {cmd::NewPage, "&New...", "Start with a new or an existing page", ""},
        {cmd::NewFromTemplate, "New from &Template...", "Create a new page from a template", "template"},
        {cmd::ImportHtml, "From &Existing HTML Page...", "Create a new page from an existing HTML page", ""},
        {cmd::Open, "&Open...", "Open an existing page", "document-open"},
        {cmd::ClonePage, "Clone Page...", "Save a copy of an existing page under a new name", "clone"},
        {cmd::Close, "&Close", "Close the active page", ""},
        {cmd::Save, "&Save", "Save the active page", "document-save"},
        {cmd::SaveAs, "Save &As...", "Save the active page under a new name", "document-save-as"},
        {cmd::SaveAsTemplate, "Save as &Template...", "Save the active page as a template", ""},
        {cmd::PreviewDefault, "Default &Browser\tF5", "Preview the page in the default browser", "preview"},
        {cmd::Publish, "P&ublish...", "Publish the page to a web server", "publish"},
        {cmd::PrintSetup, "P&rint Setup...", "Change the printer and printing options", ""},
        {cmd::Print, "&Print...", "Print the active page", "document-print"},
        {cmd::PrintPreview, "Print Pre&view", "Show the page as it will print", "document-print-preview"},
        {cmd::Exit, "E&xit", "Quit the program; asks to save pages", "application-exit"},
        {cmd::EditBrowserList, "&Edit Browser List...", "Add, change or remove preview browsers", ""},
        // Edit
        {cmd::Undo, "&Undo", "Undo the last action", "edit-undo"},
        {cmd::Redo, "&Redo", "Redo the previously undone action", "edit-redo"},
        {cmd::Cut, "Cu&t", "Cut the selection to the clipboard", "edit-cut"},
        {cmd::Copy, "&Copy", "Copy the selection to the clipboard", "edit-copy"},
        {cmd::Paste, "&Paste", "Insert the clipboard contents", "edit-paste"},
        {cmd::Delete, "&Delete", "Delete the selection", "edit-delete"},
        {cmd::SelectAll, "Select &All", "Select every object of the page", "edit-select-all"},
        {cmd::Escape, "Escape", "", ""},
        {cmd::Lock, "&Lock", "Lock or unlock the selected objects", ""},
        {cmd::LockAll, "Lock A&ll", "Lock every object of the page", ""},
        {cmd::UnlockAll, "U&nlock All", "Unlock every object of the page", ""},
        {cmd::Group, "&Group", "Group the selected objects", ""},
        {cmd::Ungroup, "&Ungroup", "Ungroup the selected group", ""},
        {cmd::Properties, "Object Proper&ties...", "Edit the properties of the selected object", "properties"},
        {cmd::ObjectHtml, "Object &HTML...", "Edit the HTML of the selected object", ""},
        // View
        {cmd::PageProperties, "&Page Properties...", "Edit the properties of the page", ""},
        {cmd::PageHtml, "Page &HTML...", "Edit the HTML of the page", ""},
        {cmd::ObjectOutlines, "Object &Outlines", "Show or hide the outlines of objects", ""},
        {cmd::Rulers, "&Rulers", "Show or hide the rulers", ""},
        {cmd::Grid, "&Grid", "Show or hide the grid", ""},
        {cmd::SnapToGrid, "S&nap to Grid", "Snap moved and sized objects to the grid", ""},
        {cmd::GuideSettings, "G&uide Settings...", "Change the grid and guide settings", ""},
        {cmd::Customize, "&Customize...", "Customise the tool bars and menus", ""},
        {cmd::BarStandard, "&Standard Tools", "Show or hide the Standard Tools bar", ""},
        {cmd::BarStatus, "Status &Bar", "Show or hide the status bar", ""},
        {cmd::ShowHtmlBar, "&HTML Tools", "Show or hide the HTML Tools bar", ""},
        {cmd::ShowAlignBar, "&Align Tools", "Show or hide the Align Tools bar", ""},
        {cmd::ShowFormBar, "&Form Fields", "Show or hide the Form Fields bar", ""},
        {cmd::ShowAdvancedBar, "A&dvanced Tools", "Show or hide the Advanced Tools bar", ""},
        {cmd::ShowFormatBar, "F&ormat", "Show or hide the Format bar", ""},
        {cmd::ShowExtraBar, "&Extra Tools", "Show or hide the Extra Tools bar", ""},
        {cmd::ShowTableBar, "&Table", "Show or hide the Table bar", ""},
        {cmd::ShowImageBar, "&Image Tools", "Show or hide the Image Tools bar", ""},
        {cmd::ShowPayPalBar, "&PayPal Tools", "Show or hide the PayPal Tools bar", ""},
        {cmd::BarLinks, "&Links", "Show or hide the Links bar", ""},
        {cmd::LayerManager, "Layer &Manager", "Show or hide the Layer Manager", "layer-manager"},
        // Insert
        {cmd::ToolSelect, "&Select", "Select and move objects", "select"},
        {5001, "Horizontal &Line", "Insert Horizontal Line", "line"},
        {5002, "&Text", "Insert Text", "text"},
        {5003, "&Image", "Insert Image", "image"},
        {5004, "&Marquee", "Insert Marquee", "marquee"},
        {5005, "&Editbox", "Insert Editbox", "editbox"},
        {5006, "Text &Area", "Insert Text Area", "textarea"},
        {5007, "&Checkbox", "Insert Checkbox", "checkbox"},
        {5008, "&Radio Button", "Insert Radio Button", "radio"},
        {5009, "Combobo&x", "Insert Combobox", "combobox"},
        {5010, "&Button", "Insert Button", "button"},
        {5011, "&Form", "Insert Form", "form"},
        {cmd::InsertLink, "Hyperlin&k...", "Insert or edit a hyperlink", "link"},
        {5013, "&HTML", "Insert HTML", "html"},
        {5014, "S&cript", "Insert Script", "script"},
        {5015, "Acti&veX", "Insert ActiveX", "activex"},
        {5016, "&Java", "Insert Java", "java"},
        {5017, "F&lash", "Insert Flash", "flash"},
        {5018, "&Plug-In", "Insert Plug-In", "plugin"},
        {5019, "&Windows Media Player", "Insert Windows Media Player", "winmedia"},
        {5020, "&QuickTime", "Insert QuickTime", "quicktime"},
        {5021, "&Table", "Insert Table", "table"},
        {5022, "&Rollover Image", "Insert Rollover Image", "rollover"},
        {5023, "Boo&kmark", "Insert Bookmark", "bookmark"},
        {5024, "&Banner", "Insert Banner", "banner"},
        {5025, "&Image Button", "Insert Image Button", "imagebutton"},
        {5026, "&Photo Gallery", "Insert Photo Gallery", "gallery"},
        {5027, "&Advanced Button", "Insert Advanced Button", "advbutton"},
        {5028, "&Navigation Bar", "Insert Navigation Bar", "navbar"},
        {cmd::JavaScripts, "Ready-to-use &Java Scripts...", "Insert ready to use Java Scripts", "javascripts"},
        {5030, "S&hape", "Insert Shape", "shape"},
        {5031, "File Pu&blisher", "File Publisher", "filepublisher"},
        {5032, "&Menu Bar", "Insert Menu Bar", "menubar"},
        {5033, "&Ad Banner Rotator", "Ad Banner Rotator", "rotator"},
        {5034, "File &Upload", "Insert File Upload", "fileupload"},
        {5035, "&Inline Frame", "Insert Inline Frame", "iframe"},
        {5036, "&Go Menu", "Go Menu", "gomenu"},
        {5037, "Embedded OLE &Object", "Insert OLE Object", "ole"},
        {5039, "&Real Player", "Insert Real Player", "realplayer"},
        {5041, "Image&Map", "Insert Image Map", "imagemap"},
        {5042, "&Bulleted List", "Insert Bulleted List", "bullets"},
        {5043, "La&yer", "Insert Layer", "layer"},
        {5044, "&Text Menu", "Insert Text Menu", "textmenu"},
        {5045, "&Logo", "Logo", "logo"},
        {5046, "LightBo&x", "LightBox", "lightbox"},
        {5047, "Guestboo&k", "Guestbook", "guestbook"},
        {5048, "Buy Now Button", "Insert PayPal Buy Now Button", "paypal-buy"},
        {5049, "Add to Cart Button", "Insert PayPal Add to Cart Button", "paypal-cart"},
        {5050, "View Cart Button", "Insert PayPal View Cart Button", "paypal-view"},
        {5051, "Subscription Button", "Insert PayPal Subscription Button", "paypal-subscribe"},
        {5052, "Donation Button", "Insert PayPal Donation Button", "paypal-donate"},
        // Format
        {cmd::Bold, "&Bold", "Bold", "format-text-bold"},
        {cmd::Italic, "&Italic", "Italic", "format-text-italic"},
        {cmd::Underline, "&Underline", "Underline", "format-text-underline"},
        {cmd::TextColor, "Text &Color", "Text colour", ""},
        {cmd::HighlightColor, "Back&ground Color", "Background colour", ""},
        {cmd::ParaLeft, "&Left", "Align left", "format-justify-left"},
        {cmd::ParaCenter, "&Center", "Center", "format-justify-center"},
        {cmd::ParaRight, "&Right", "Align right", "format-justify-right"},
        {cmd::ParaJustify, "&Justify", "Justify", "format-justify-fill"},
        {cmd::FontName, "Font", "Font name", ""},
        {cmd::FontSize, "Size", "Font size", ""},
        {cmd::LinkStyleSheet, "&Hyperlink Style Sheet...", "Edit the page's hyperlink styles", ""},
        {cmd::Strikeout, "S&trikethrough", "Strikethrough", "format-text-strikethrough"},
        {cmd::Superscript, "Su&perscript", "Superscript", "format-text-superscript"},
        {cmd::Subscript, "Su&bscript", "Subscript", "format-text-subscript"},
        {cmd::TextFont, "&Font...", "Font of the selected text", ""},
        {cmd::Symbol, "S&ymbol...", "Insert a symbol", ""},
        {cmd::RemoveFormatting, "Remove &Formatting", "Remove the text's formatting", ""},
        {cmd::RemoveLink, "Remove Lin&k", "Remove the hyperlink", ""},
        // Layout
        {cmd::AlignLeft, "&Left\tCtrl+Left Arrow", "Align left edges", "align-left"},
        {cmd::AlignRight, "&Right\tCtrl+Right Arrow", "Align right edges", "align-right"},
        {cmd::AlignTop, "&Top\tCtrl+Up Arrow", "Align top edges", "align-top"},
        {cmd::AlignBottom, "&Bottom\tCtrl+Down Arrow", "Align bottom edges", "align-bottom"},
        {cmd::SameWidth, "&Width", "Make same width", "same-width"},
        {cmd::SameHeight, "&Height", "Make same height", "same-height"},
        {cmd::SameBoth, "&Both", "Make same size", "same-both"},
        {cmd::AlignHorzCenter, "&Horiz. Center\tShift+F9", "Center horizontally", "align-hcenter"},
        {cmd::AlignVertCenter, "&Vert.Center\tF9", "Center vertically", "align-vcenter"},
        {cmd::CenterInPageVert, "Center in Page &Vertical", "Center the selection vertically in the page", ""},
        {cmd::CenterInPageHorz, "Center in Page H&orizontal", "Center the selection horizontally in the page", ""},
        {cmd::SpaceAcross, "Space Evenly &Across", "Space the selection evenly across", "space-across"},
        {cmd::SpaceDown, "Space Evenly &Down", "Space the selection evenly down", "space-down"},
        {cmd::MoveToFront, "Move To Front", "Move the object in front of all others", "to-front"},
        {cmd::MoveToBack, "Move To Back", "Move the object behind all others", "to-back"},
        {cmd::MoveForward, "Move Forward", "Move the object one step forward", "forward"},
        {cmd::MoveBack, "Move Back", "Move the object one step back", "backward"},
        // Table
        {cmd::InsertRowsCols, "I&nsert Rows or Columns...", "Insert rows or columns", "table-insert"},
        {cmd::MergeCells, "&Merge Cells", "Merge the selected cells", "table-merge"},
        {cmd::SplitCells, "&Split Cells", "Split the selected cell", "table-split"},
        {cmd::DeleteColumn, "&Delete Column", "Delete the column", "table-delcol"},
        {cmd::DeleteRow, "D&elete Row", "Delete the row", "table-delrow"},
        {cmd::TableProperties, "Table Proper&ties...", "Edit the table's properties", "table-props"},
        {cmd::TableHtml, "Table &HTML...", "Edit the table's HTML", ""},
        {cmd::CellProperties, "Cell Pr&operties...", "Edit the cell's properties", "cell-props"},
        {cmd::CellHtml, "Ce&ll HTML...", "Edit the cell's HTML", ""},
        // Image
        {cmd::RestoreSize, "Restore Original Si&ze", "Restore the picture's own size", ""},
        {cmd::MoreContrast, "&More Contrast", "More contrast", "contrast-more"},
        {cmd::LessContrast, "&Less Contrast", "Less contrast", "contrast-less"},
        {cmd::MoreBrightness, "More &Brightness", "More brightness", "bright-more"},
        {cmd::LessBrightness, "Less Bright&ness", "Less brightness", "bright-less"},
        {cmd::FlipHorizontal, "Flip Horizontal", "Flip horizontally", "flip-h"},
        {cmd::FlipVertical, "Flip Vertical", "Flip vertically", "flip-v"},
        {cmd::Resample, "Resample", "Resample the picture to its shown size", "resample"},
        // Tools
        {cmd::Options, "&Options...", "Change the program's options", ""},
        {cmd::KeywordDigger, "&Keyword Digger...", "Find keywords for the page", ""},
        {cmd::VerifyLinks, "&Verify Links...", "Check the page's web links", ""},
        {cmd::FtpManager, "&FTP Manager", "Start the FTP program", ""},
        // Window
        {cmd::NextPane, "Ne&xt Pane", "Move to the next pane of the window", ""},
        {cmd::PrevPane, "&Previous Pane", "Move to the previous pane of the window", ""},
        // Help and links
        {cmd::HelpTopics, "&Help Topics", "Open the help pages", "help-contents"},
        {cmd::VideoTutorials, "Video Tutorials", "Watch the video tutorials", "video"},
        {cmd::Templates, "Templates", "Get more templates", "templates-web"},
        {cmd::Forum, "Community Forum", "Visit the community forum", "forum"},
        {cmd::Support, "Customer Support", "Get customer support", "support"},
        {cmd::ControlPanel, "Control Panel", "Open the control panel", "control-panel"},
        {cmd::About, "&About Veltrano...", "Show the program's version", "help-about"},
    };
    return table;
}

// Returns null for an id without a row, such as RecentFile1 or WindowCascade, so a caller that may
// hold such an id has to check. The pointer belongs to the table and must not be deleted.
const CommandInfo* FindCommand(int id)
{
    // Built on the first call by a lambda that runs once. Calling CommandTable inside it makes
    // sure that the list exists before pointers into it are taken. Later calls cost one map search
    // instead of a walk over all rows.
    static const std::map<int, const CommandInfo*> index = [] {
        std::map<int, const CommandInfo*> map;
        for (const CommandInfo& info : CommandTable())
            map[info.id] = &info;
        return map;
    }();
    const auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

namespace {

// The program's own keys (its accelerator table), before the desktop's.
QList<QKeySequence> OwnShortcuts(int id)
{
    using K = QKeySequence;
    // CommandShortcuts returns these keys without checking them against each other, so no key may
    // appear under two cases. They also take precedence over the desktop's keys wherever the
    // command stands in the table. A command without a case gets an empty list and can still
    // receive desktop keys.
    switch (id) {
    case cmd::SelectAll: return {K(Qt::CTRL | Qt::Key_A)};
    case cmd::Bold: return {K(Qt::CTRL | Qt::Key_B)};
    // The second key is the older clipboard combination; Paste and Cut have theirs as well, with
    // Shift+Insert and Shift+Delete.
    case cmd::Copy: return {K(Qt::CTRL | Qt::Key_C), K(Qt::CTRL | Qt::Key_Insert)};
    // Being listed here also reserves Ctrl+F: if a desktop list held it for another command,
    // CommandShortcuts would leave it out there.
    case cmd::NewFromTemplate: return {K(Qt::CTRL | Qt::Key_F)};
    case cmd::ObjectHtml: return {K(Qt::CTRL | Qt::Key_H)};
    case cmd::Italic: return {K(Qt::CTRL | Qt::Key_I)};
    case cmd::InsertLink: return {K(Qt::CTRL | Qt::Key_K)};
    case cmd::NewBlankPage: return {K(Qt::CTRL | Qt::Key_N)};
    case cmd::Open: return {K(Qt::CTRL | Qt::Key_O)};
    case cmd::Print: return {K(Qt::CTRL | Qt::Key_P)};
    case cmd::Save: return {K(Qt::CTRL | Qt::Key_S)};
    case cmd::SaveAs: return {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    case cmd::SaveAsTemplate: return {K(Qt::CTRL | Qt::Key_T)};
    case cmd::Underline: return {K(Qt::CTRL | Qt::Key_U)};
    case cmd::Paste: return {K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)};
    // Shift+Delete and the plain Delete of cmd::Delete are different sequences, so the two
    // commands do not collide.
    case cmd::Cut: return {K(Qt::CTRL | Qt::Key_X), K(Qt::SHIFT | Qt::Key_Delete)};
    case cmd::Undo: return {K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)};
    // Both desktops' redo keys, whichever the platform's list holds.
    case cmd::Redo: return {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    case cmd::Delete: return {K(Qt::Key_Delete)};
    case cmd::Escape: return {K(Qt::Key_Escape)};
    case cmd::HelpTopics: return {K(Qt::Key_F1)};
    // The same key is written into this command's menu text in the table.
    case cmd::PreviewDefault: return {K(Qt::Key_F5)};
    case cmd::NextPane: return {K(Qt::Key_F6)};
    case cmd::PrevPane: return {K(Qt::SHIFT | Qt::Key_F6)};
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are listed to
    // make either one work.
    case cmd::Properties: return {K(Qt::ALT | Qt::Key_Return), K(Qt::ALT | Qt::Key_Enter)};
    // KeypadModifier ties the shortcut to the plus key of the number pad; without it the sequence
    // would describe the ordinary plus key. The four stacking commands follow one scheme: plus
    // moves forward and minus back, by one step alone and all the way with Ctrl.
    case cmd::MoveForward: return {K(QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus))};
    case cmd::MoveToFront: return {K(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))};
    case cmd::MoveBack: return {K(QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus))};
    case cmd::MoveToBack: return {K(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus))};
    default: return {};
    }
}

// The commands that have a standard action of the desktop.
bool StandardKeyFor(int id, QKeySequence::StandardKey& key)
{
    using S = QKeySequence;
    // An entry here has two effects. The command receives the desktop's keys, and its whole
    // desktop list is barred from commands in later rows. Close, Exit and Options have no case in
    // OwnShortcuts, so the keys they get come from here alone. The map is built once, on the first
    // call.
    static const std::map<int, S::StandardKey> standard = {
        {cmd::NewBlankPage, S::New},   {cmd::Open, S::Open},         {cmd::Close, S::Close},
        {cmd::Save, S::Save},          {cmd::SaveAs, S::SaveAs},     {cmd::Print, S::Print},
        {cmd::Exit, S::Quit},          {cmd::Undo, S::Undo},         {cmd::Redo, S::Redo},
        {cmd::Cut, S::Cut},            {cmd::Copy, S::Copy},         {cmd::Paste, S::Paste},
        {cmd::Delete, S::Delete},      {cmd::SelectAll, S::SelectAll}, {cmd::Bold, S::Bold},
        {cmd::Italic, S::Italic},      {cmd::Underline, S::Underline}, {cmd::HelpTopics, S::HelpContents},
        {cmd::Options, S::Preferences},
    };
    const auto it = standard.find(id);
    // On false, key is left as it was, so a caller may read it only after true.
    if (it == standard.end())
        return false;
    key = it->second;
    return true;
}

} // namespace

// The program's own keys come first in the result, in the order of OwnShortcuts, and the desktop's
// extra keys follow. Suppose the desktop lists Ctrl+W and Ctrl+F4 for Close: Close has no keys of
// its own and no other command claims these two, so both are returned. For Copy, a desktop list of
// Ctrl+C and Ctrl+Insert adds nothing, because both are there already. AlignLeft is in neither
// source and gets an empty list.
QList<QKeySequence> CommandShortcuts(int id)
{
    QList<QKeySequence> keys = OwnShortcuts(id);
    // Has no value until StandardKeyFor fills it. The test below returns early when that call is
    // skipped or finds nothing, so the variable is read only once it is set. Without a running
    // application the result is just the program's own keys, and for Close, Exit and Options it is
    // empty.
    QKeySequence::StandardKey standard;
    // The desktop's keys come from the running application's platform.
    if (!QGuiApplication::instance() || !StandardKeyFor(id, standard))
        return keys;
    // A key that two actions share runs neither of them. The program's own
    // keys win; a desktop key goes to the first command, in the table's
    // order, whose desktop list holds it.
    std::set<QKeySequence> taken;
    // Goes through every row, before and after this command, since a program key wins whatever its
    // place in the table. The command's own row is skipped because its keys are in the result
    // already; the last loop keeps them from being added twice.
    for (const CommandInfo& info : CommandTable())
        if (info.id != id)
            for (const QKeySequence& key : OwnShortcuts(info.id))
                taken.insert(key);
    // Here only the rows before this command count. If the desktop listed the same key for Close
    // and Exit, Close would get it, as its row comes first: the walk for Close ends before it
    // reaches Exit, while the walk for Exit passes Close and marks the key as taken. Moving rows
    // in the table can therefore move a desktop key from one command to another.
    for (const CommandInfo& info : CommandTable()) {
        QKeySequence::StandardKey other;
        // The break has to come before the keys are collected; otherwise the command's own desktop
        // keys would land in taken and none of them could be added below.
        if (info.id == id)
            break;
        // The earlier command's full desktop list is marked, including keys it did not receive
        // itself. Such a key was held by a program shortcut or by a still earlier row, so this
        // command must not have it either.
        if (StandardKeyFor(info.id, other))
            for (const QKeySequence& key : QKeySequence::keyBindings(other))
                taken.insert(key);
    }
    // Three kinds of key are dropped: empty sequences, keys claimed by another command, and keys
    // already in the list. The last test also covers a desktop list that names a key twice. What
    // remains keeps the desktop's order.
    for (const QKeySequence& key : QKeySequence::keyBindings(standard))
        if (!key.isEmpty() && !taken.count(key) && !keys.contains(key))
            keys.append(key);
    // May be empty, for example for LockAll, which has neither program keys nor a standard action.
    return keys;
}
