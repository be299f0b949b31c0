/*
 * Gives each command, bar and status pane a number, as compile-time constants that can also serve
 * as case labels. The router keys its entries by these numbers and the command table its rows, so
 * two commands with the same value would share one action, one handler and one set of keys. Zero
 * must stay unused, because the router's IdOf returns it for an action that is no command. The
 * groups go by subject and not by value: Publish is 32890 among the file commands, while 32889 is
 * a view toggle.
 */
#pragma once
// Command ids of the main program. They are the ids the menus, tool bars,
// accelerators and the command router share; a QAction's object name is
// "id_" followed by its number, so tests find a command by its id.
namespace cmd {

// Application and files
inline constexpr int NewBlankPage = 57600;
inline constexpr int Open = 57601;
inline constexpr int Close = 57602;
inline constexpr int Save = 57603;
inline constexpr int SaveAs = 57604;
inline constexpr int PrintSetup = 57606;
inline constexpr int Print = 57607;
inline constexpr int PrintPreview = 57609;
// The four ids run from 57616 to 57619. None of them has a row in the command table, so
// FindCommand returns null for them. A new id must keep out of this range.
inline constexpr int RecentFile1 = 57616;   // up to RecentFile1 + 3
inline constexpr int About = 57664;
inline constexpr int Exit = 57665;
inline constexpr int HelpTopics = 57666;
inline constexpr int NextPane = 57680;
inline constexpr int PrevPane = 57681;
inline constexpr int NewFromTemplate = 32917;
inline constexpr int SaveAsTemplate = 32918;
inline constexpr int NewPage = 32931;        // the start-up dialog
inline constexpr int ClonePage = 32963;
inline constexpr int ImportHtml = 32912;
inline constexpr int Publish = 32890;

// Editing
inline constexpr int Delete = 57632;
inline constexpr int Copy = 57634;
inline constexpr int Cut = 57635;
inline constexpr int Paste = 57637;
inline constexpr int SelectAll = 57642;
inline constexpr int Undo = 57643;
inline constexpr int Redo = 57644;
inline constexpr int Escape = 32768;
inline constexpr int Lock = 32934;
inline constexpr int LockAll = 32935;
inline constexpr int UnlockAll = 32936;
inline constexpr int Group = 32994;
inline constexpr int Ungroup = 32995;
inline constexpr int Properties = 32785;
inline constexpr int ObjectHtml = 32863;
inline constexpr int PageProperties = 32814;
inline constexpr int PageHtml = 32887;

// Alignment and stacking
inline constexpr int AlignLeft = 2000;
inline constexpr int AlignRight = 2001;
inline constexpr int AlignTop = 2002;
inline constexpr int AlignBottom = 2003;
inline constexpr int SameWidth = 2004;
inline constexpr int SameHeight = 2005;
inline constexpr int SameBoth = 2006;
inline constexpr int AlignHorzCenter = 2007;
inline constexpr int AlignVertCenter = 2008;
// The two centring pairs run in opposite order: 2007 is horizontal and 2008 vertical, but here
// 2009 is vertical and 2010 horizontal. Adding 2 to an id of the first pair therefore gives the
// wrong direction.
inline constexpr int CenterInPageVert = 2009;
inline constexpr int CenterInPageHorz = 2010;
inline constexpr int SpaceAcross = 2011;
inline constexpr int SpaceDown = 2012;
inline constexpr int MoveToFront = 32927;
inline constexpr int MoveToBack = 32928;
inline constexpr int MoveForward = 32929;
inline constexpr int MoveBack = 32930;

// Format bar
inline constexpr int Bold = 32865;
inline constexpr int Italic = 32866;
inline constexpr int Underline = 32867;
inline constexpr int TextColor = 32868;
inline constexpr int ParaLeft = 32869;
inline constexpr int ParaCenter = 32870;
inline constexpr int ParaRight = 32871;
inline constexpr int ParaJustify = 32944;
inline constexpr int FontName = 32940;
inline constexpr int FontSize = 32941;
inline constexpr int HighlightColor = 32948;
inline constexpr int LinkStyleSheet = 32937;

// Text commands carried out by the in-place editor
inline constexpr int Strikeout = 32970;
inline constexpr int Superscript = 32971;
inline constexpr int Subscript = 32972;
inline constexpr int TextFont = 57696;
inline constexpr int Symbol = 32957;
inline constexpr int RemoveFormatting = 32933;
inline constexpr int RemoveLink = 52979;

// Tables and images
inline constexpr int InsertRowsCols = 32897;
inline constexpr int DeleteRow = 32898;
inline constexpr int DeleteColumn = 32899;
inline constexpr int TableProperties = 32900;
inline constexpr int TableHtml = 32901;
inline constexpr int CellProperties = 32902;
inline constexpr int CellHtml = 32903;
inline constexpr int MergeCells = 32992;
inline constexpr int SplitCells = 32993;
inline constexpr int RestoreSize = 32947;
inline constexpr int MoreContrast = 33006;
inline constexpr int LessContrast = 33007;
inline constexpr int MoreBrightness = 33008;
inline constexpr int LessBrightness = 33009;
inline constexpr int FlipHorizontal = 33015;
inline constexpr int FlipVertical = 33016;
inline constexpr int Resample = 33047;

// Insert tools
inline constexpr int ToolSelect = 5000;
// InsertFirst and InsertLast are the inclusive ends of the insert range. Most tools between them
// have no name here and appear in the command table by number; 5038 and 5040 have no row there.
inline constexpr int InsertFirst = 5001;
inline constexpr int InsertLast = 5052;
// This id and JavaScripts lie inside the range 5001 to 5052, so a test against InsertFirst and
// InsertLast matches them too.
inline constexpr int InsertLink = 5012;
inline constexpr int JavaScripts = 5029;

// View toggles
inline constexpr int Grid = 32769;
inline constexpr int GuideSettings = 32774;
inline constexpr int ObjectOutlines = 32889;
inline constexpr int Rulers = 32962;
inline constexpr int SnapToGrid = 32966;
inline constexpr int Customize = 32939;
inline constexpr int ShowHtmlBar = 32881;
inline constexpr int ShowAlignBar = 32882;
inline constexpr int ShowFormBar = 32883;
inline constexpr int ShowAdvancedBar = 32884;
inline constexpr int ShowFormatBar = 32885;
inline constexpr int ShowExtraBar = 32910;
inline constexpr int ShowTableBar = 32968;
inline constexpr int ShowImageBar = 33012;
inline constexpr int ShowPayPalBar = 32965;
inline constexpr int LayerManager = 32982;

// Tools, links and browsers
inline constexpr int Options = 32923;
inline constexpr int KeywordDigger = 32959;
inline constexpr int VerifyLinks = 32961;
inline constexpr int FtpManager = 32958;
inline constexpr int VideoTutorials = 32942;
inline constexpr int Templates = 32950;
inline constexpr int Forum = 32951;
inline constexpr int Support = 32952;
inline constexpr int ControlPanel = 32953;
inline constexpr int PreviewDefault = 32838;
// Nine ids, 32839 to 32847, both ends included. PreviewDefault is 32838, just below the range, so
// a range test starting here leaves it out.
inline constexpr int PreviewBrowser1 = 32839;   // up to 32847
inline constexpr int PreviewLast = 32847;
inline constexpr int EditBrowserList = 33046;

// Window
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowTile = 57651;

// Bars (their ids double as the toolkit-style toggle commands)
inline constexpr int BarStandard = 59392;
inline constexpr int BarStatus = 59393;
inline constexpr int BarLinks = 59408;
inline constexpr int BarMenu = 32938;
// Unlike the standard, status and links bars, the bars from here on have no table row under their
// own id. Their toggles are the Show ids among the view toggles: this bar is 121, its command
// ShowHtmlBar is 32881. Giving the router 121 would reach a different entry.
inline constexpr int BarHtml = 121;
inline constexpr int BarAlign = 123;
inline constexpr int BarAdvanced = 151;
inline constexpr int BarTable = 243;
inline constexpr int BarImage = 332;
inline constexpr int BarPayPal = 247;
inline constexpr int BarForm = 132;
inline constexpr int BarFormat = 147;
inline constexpr int BarExtra = 199;

// Status panes
inline constexpr int PanePosition = 124;
inline constexpr int PaneSize = 125;

} // namespace cmd
