/*
 * Holds the main window's layout as constant tables: its size and caption, a row for each control,
 * label and line, and the order of the Tab key. The tables are built at compile time and read
 * through three accessors, so nothing has to run first and the data cannot change while the
 * program runs. The tables meet only by control name: an entry of the tab order stands for the row
 * of Controls with the same name.
 */
#include "ui/window_layout.h"

#include "common/version.h"
#include "ui/main_screen.h"

namespace tarnwick {
namespace {

using K = ControlKind;

// A text kept elsewhere as a character array, seen without its closing zero.
template <size_t N>
constexpr QStringView Text(const char16_t (&text)[N]) {
    // N counts the closing zero, so an array made from u"abc" has N = 4 and gives a view of 3
    // characters. Keeping the zero would put a stray character at the end of the starting domain
    // and the caption. The parameter is a reference to an array so that the length is known at
    // compile time; a plain pointer does not match it. The view owns nothing, so the array must
    // outlive it.
    return QStringView(text, N - 1);
}

// Shared by the seven count boxes and txtPageLimit. A row takes one whole ControlLooks, so this
// cannot be combined with a second one: a box that is right-aligned and also multi-line needs its
// own initialiser with both fields. Fields not named here keep their defaults.
constexpr ControlLooks RightAligned{.alignRight = true};
// A row that uses this also sets hasColour, as Label6 and Label7 do. The flag is needed because an
// Rgb left at its default is 0, 0, 0, which could not be told from a chosen black.
constexpr Rgb Red{255, 0, 0};

// clang-format off
constexpr ControlLayout Controls[] = {
    // Command buttons; none is a default or cancel button.
    {u"cmdSpinU", K::CommandButton, u"A", u"", {4800, 4440, 255, 255}},
    {u"cmdSpinD", K::CommandButton, u"V", u"", {4800, 4680, 255, 255}},
    {u"cmdCopyXml", K::CommandButton, u"V", u"", {2550, 4750, 340, 375}},
    {u"cmdSiteXML", K::CommandButton, u"Write Sitemap to",
     u"Write URL list in Sitemap XML format for later edits", {7800, 1560, 1335, 255}},
    {u"cmdWriteReport", K::CommandButton, u"Write Report to:",
     u"Create a text file with the selected report level.", {7800, 1800, 1335, 255}},
    {u"cmdPortProblem", K::CommandButton, u"< copy bad keyword list", u"", {3360, 7080, 1815, 255}},
    {u"cmdPortFailure", K::CommandButton, u"< copy bad-links list", u"", {3360, 6720, 1815, 255}},
    {u"cmdPortFindUrl", K::CommandButton, u"< copy \"string found\"", u"", {3360, 6240, 1815, 255}},
    {u"cmdPortOutlink", K::CommandButton, u"< copy Out Links  ", u"", {3360, 5880, 1815, 255}},
    {u"cmdPortSpidered", K::CommandButton, u"< copy Completed urls", u"", {3360, 5040, 1815, 255}},
    {u"cmdWholeWeb", K::CommandButton, u"Crawl all",
     u"Crawl all unspidered, adding to list as links found", {7080, 120, 855, 375}},
    {u"cmdInit", K::CommandButton, u"GoTo",
     u"Load selected domain to Spider, also resets Spider to re-run.", {4440, 120, 615, 375}},
    {u"cmdCrawlOne", K::CommandButton, u"Crawl 1", u"Crawl just one page at a time",
     {6240, 120, 735, 375}},
    {u"cmdSkipQ", K::CommandButton, u"Skip", u"", {4440, 2520, 615, 255}},
    {u"cmdCopyExtended", K::CommandButton, u"< copy URL and Data", u"", {3360, 5400, 1815, 255}},
    {u"cmdIsRef", K::CommandButton, u"Reference", u"Click to copy URL to the \"References\" list",
     {5160, 2880, 975, 255}},
    {u"cmdIgnore", K::CommandButton, u"Ignore", u"Click to add URL from edit box to Ignore-list",
     {6240, 2880, 615, 255}},
    {u"cmdClearOutLists", K::CommandButton, u"Clear",
     u"Clear the References list and the Ignore list", {6960, 2880, 615, 255}},
    {u"cmdReCrawl", K::CommandButton, u"ReCrawl", u"Init and then Crawl all, in one click.",
     {8040, 120, 855, 375}},

    // Text boxes, with their default texts.
    {u"txtListIndex", K::TextBox, u"", u"", {4320, 4560, 495, 285}},
    {u"txtReportPath", K::TextBox, u"", u"PathName of Report text file", {7800, 2040, 2415, 285}},
    {u"txtMustMatch", K::TextBox, u"",
     u"\"*/products/* will limit spidering to the products folder.", {9120, 1200, 1095, 285}},
    {u"txtAvoidCnt", K::TextBox, u"", u"Count of patterns in Avoid list.", {6120, 600, 615, 285},
     RightAligned},
    {u"txtAvoid", K::TextBox, u"", u"adding \"*.rss\" will prevent trying to crawl RSS feeds.",
     {7440, 600, 1455, 285}},
    {u"txtStringCnt", K::TextBox, u"", u"", {9480, 2400, 735, 285}, RightAligned},
    {u"txtKeywords", K::TextBox, u"", u"Content of '<meta name=keywords'  tag",
     {960, 2040, 6735, 285}},
    {u"txtAddURL", K::TextBox, u"",
     u"Paste URL here to include in crawling, everything from 'http' on...",
     {2640, 2760, 2415, 285}},
    {u"txtFailCount", K::TextBox, u"", u"", {9480, 4440, 735, 285}, RightAligned},
    {u"txtPortal", K::TextBox, u"",
     u"Copy lists (un-editable) into here, then select from here for copying into anyplace "
     u"else.",
     {120, 5160, 3255, 2175}, {.multiLine = true, .scrollBars = ScrollBars::Both}},
    {u"txtCache", K::TextBox, u"", u"Cache Directory", {6840, 960, 2175, 285}},
    {u"txtSearch", K::TextBox, u"", u"Search Text", {7680, 2400, 1695, 285}},
    {u"txtOutCount", K::TextBox, u"", u"", {6960, 2400, 615, 285}, RightAligned},
    {u"txtDoCount", K::TextBox, u"", u"Count of pages left to be crawled", {3840, 2400, 615, 285},
     RightAligned},
    {u"txtDidCount", K::TextBox, u"", u"", {1680, 2400, 615, 285}, RightAligned},
    {u"txtURL", K::TextBox, u"", u"Read only! URL of Last page data crawled.",
     {1200, 600, 4815, 285}},
    {u"txtHTML", K::TextBox, u"",
     u"HTML of page, and plain text, but not any link text, all links are split out to "
     u"listboxes.",
     {120, 1320, 7575, 615}, {.multiLine = true, .scrollBars = ScrollBars::Vertical}},
    {u"txtStartUrl", K::TextBox, Text(DefaultDomain), u"Starting domain", {1200, 240, 3135, 285}},
    {u"txtTitle", K::TextBox, u"", u"", {1200, 960, 4815, 285}},
    {u"txtSearchLink", K::TextBox, u"", u"Any URL here will stop the crawl on match to link in Que",
     {3430, 4060, 975, 285}},
    {u"txtKeyErrorCnt", K::TextBox, u"", u"", {6960, 5040, 615, 285}, RightAligned},
    {u"txtOutLinkEdit", K::TextBox, u"",
     u"Enter Domain URLs  here, then click to add to Reference or Ignore lists",
     {5160, 2640, 1695, 285}},
    {u"txtSearchOut", K::TextBox, u"",
     u"Any URL here will stop the crawl on match to link out of Domain", {5160, 4560, 2415, 405}},
    {u"txtPageLimit", K::TextBox, u"100", u"", {9720, 840, 495, 285}, RightAligned},

    // Lists.
    {u"lstPageTitle", K::ListBox, u"", u"", {120, 3240, 2415, 450}},
    {u"lstProblem", K::ListBox, u"",
     u"List of URLs where a metatag keyword is missing from plain body text (might be used "
     u"inside a link)",
     {5160, 5400, 2415, 1815}},
    {u"lstFail", K::ListBox, u"",
     u"These links were found on a page, but the page could not be read.",
     {7680, 4800, 2535, 2400}},
    {u"lstFound", K::ListBox, u"", u"List of URLs where text was found", {7680, 2760, 2535, 1620}},
    {u"lstSpidered", K::ListBox, u"", u"URLs crawled since last Init.", {120, 2760, 2415, 450}},
    {u"lstUnspidered", K::ListBox, u"", u"List of URLs inside the Domain, yet to be crawled",
     {2640, 3030, 2415, 1035}},
    {u"lstOutbound", K::ListBox, u"", u"Links out of the Domain being crawled.",
     {5160, 3120, 2415, 450}},
    {u"lstPageData", K::ListBox, u"", u"Title and keywords for pages", {120, 3720, 2415, 450}},
    {u"lstDescribe", K::ListBox, u"", u"Description of page", {120, 4200, 2415, 450}},
    {u"lstIgnore", K::ListBox, u"", u"Ignore-list, Out of Domain links to Ignore",
     {5160, 4080, 2415, 450}},
    {u"lstReference", K::ListBox, u"", u"References list, Out of Domain links to ignore but report",
     {5160, 3580, 2415, 450}},
    {u"lstMapXml", K::ListBox, u"", u"", {120, 4680, 2415, 450}},

    // Check boxes and the report-level option group; the short ones show no caption.
    {u"chkKeyMatch", K::CheckBox, u"Check1", u"Enables checking for keywords in body",
     {9120, 0, 255, 255}},
    {u"chkCache", K::CheckBox, u"From cache", u"", {9120, 600, 1215, 255}},
    {u"chkQuery", K::CheckBox, u"No Querys", u"Check to NOT include query string in URL",
     {9120, 240, 1095, 375}},
    {u"chkReading", K::CheckBox, u"Reading", u"Checked durring reading of a page",
     {5160, 240, 975, 375}},
    {u"chkReady", K::CheckBox, u"Ready", u"Checked if unSpidered list is not empty",
     {5160, 0, 855, 375}},
    {u"optMin", K::OptionButton, u"Option1", u"", {9240, 1800, 255, 255}},
    {u"optNorm", K::OptionButton, u"Option2", u"", {9600, 1800, 255, 255}},
    {u"optMax", K::OptionButton, u"Option3", u"", {9960, 1800, 255, 255}},
    {u"chkLimit", K::CheckBox, u"Limit", u"", {9120, 855, 615, 255}},

    // Labels.
    {u"Label18", K::Label, u"Copy U and D 4 1", u"", {3000, 4560, 1335, 255}},
    {u"Label17", K::Label, u"Keywords", u"", {9400, 50, 855, 255}},
    {u"Label16", K::Label, u"is que`d", u"", {4440, 4080, 615, 255}},
    {u"Label15", K::Label, u"Halt when", u"", {2640, 4080, 855, 255}},
    {u"Label12", K::Label, u"Titled:", u"", {600, 960, 495, 255}},
    {u"Label11", K::Label, u"MUST MATCH:", u"", {7800, 1320, 1335, 255},
     {.font = {u"MS Sans Serif", 8.25, true}}},
    {u"Label9", K::Label, u"Avoid", u"", {6840, 600, 495, 255}},
    {u"Label10", K::Label, u"Keywords:", u"", {120, 2040, 855, 255}},
    {u"Label8", K::Label, u"Cache:", u"", {6240, 960, 615, 255}},
    {u"Label7", K::Label, u"Keyword errors found:", u"This is a list of problems to be fixed",
     {5400, 5160, 1575, 255}, {.hasColour = true, .colour = Red}},
    {u"Label6", K::Label, u"Failed to read/bad link:", u"These links are bad, fix them",
     {7800, 4560, 1695, 255}, {.hasColour = true, .colour = Red}},
    {u"Label5", K::Label, u"Domain:", u"", {240, 240, 975, 255},
     {.font = {u"MS Sans Serif", 9.75, true}}},
    {u"Label4", K::Label, u"Reading page:", u"", {120, 600, 1095, 255}},
    {u"Label3", K::Label, u"Out of Domain links", u"", {5400, 2400, 1575, 255}},
    {u"Label2", K::Label, u"Que'd for crawling", u"", {2400, 2520, 1455, 255}},
    {u"Label1", K::Label, u"Pages crawled", u"", {120, 2520, 1215, 255}},
    {u"Label13", K::Label, u"<", u"", {9480, 1800, 135, 255}},
    {u"Label14", K::Label, u"<", u"", {9840, 1800, 135, 255}},

    // Lines, from one end by the way to the other.
    {u"Line1", K::Line, u"", u"", {120, 2350, 9960, 0},
     {.hasColour = true, .colour = {0, 0, 255}, .lineWidth = 2}},
    {u"Line2", K::Line, u"", u"", {3000, 5760, 2160, 0}},
    {u"Line3", K::Line, u"", u"", {3360, 6600, 1800, 0}},
};

// Names each row of Controls once, except the three lines: 82 names in all. A new control needs an
// entry here as well as its row there, and a renamed one must change in both, since the compiler
// compares no names. The order does not depend on that of Controls: cmdSpinU is the first row
// there and the last but one here.
constexpr QStringView TabOrder[] = {
    u"txtStartUrl",     u"cmdCrawlOne",    u"cmdInit",          u"txtHTML",
    u"Label1",          u"Label2",         u"Label3",           u"Label4",
    u"txtURL",          u"lstOutbound",    u"lstUnspidered",    u"lstSpidered",
    u"chkReady",        u"chkReading",     u"txtDidCount",      u"txtDoCount",
    u"txtOutCount",     u"Label5",         u"lstFound",         u"txtSearch",
    u"cmdWholeWeb",     u"txtCache",       u"chkQuery",         u"txtPortal",
    u"cmdPortSpidered", u"cmdPortOutlink", u"cmdPortFindUrl",   u"lstFail",
    u"txtFailCount",    u"Label6",         u"cmdPortFailure",   u"lstProblem",
    u"Label7",          u"cmdPortProblem", u"txtAddURL",        u"Label8",
    u"Label10",         u"txtKeywords",    u"txtStringCnt",     u"chkCache",
    u"txtAvoid",        u"Label9",         u"txtAvoidCnt",      u"Label11",
    u"txtMustMatch",    u"txtReportPath",  u"cmdWriteReport",   u"optMin",
    u"optNorm",         u"optMax",         u"txtTitle",         u"Label12",
    u"lstPageData",     u"cmdSkipQ",       u"cmdCopyExtended",  u"Label13",
    u"Label14",         u"txtKeyErrorCnt", u"txtSearchLink",    u"lstDescribe",
    u"chkLimit",        u"lstReference",   u"lstIgnore",        u"txtSearchOut",
    u"cmdIsRef",        u"cmdIgnore",      u"cmdClearOutLists", u"txtOutLinkEdit",
    u"cmdReCrawl",      u"txtPageLimit",   u"cmdSiteXML",       u"lstMapXml",
    u"Label15",         u"Label16",        u"lstPageTitle",     u"chkKeyMatch",
    u"Label17",         u"cmdCopyXml",     u"txtListIndex",     u"cmdSpinD",
    u"cmdSpinU",        u"Label18",
};
// clang-format on

constexpr WindowLayout Window{u"frmMainScreen", Text(ProgramCaption), 10335, 7365};

}  // namespace

// In pixels the client area is 10335 / 15 = 689 by 7365 / 15 = 491. The controls fill it closely:
// chkCache ends at 9120 + 1215 = 10335, right on the edge, and txtPortal, among the lowest, ends
// at 5160 + 2175 = 7335, 2 pixels above the bottom. A control moved or widened past these limits
// needs a larger size in Window too.
const WindowLayout& MainWindowLayout() { return Window; }
// Rows are filled by position, and caption and tooltip have the same type, so swapping them still
// compiles. A line's place is an offset: Line1 starts at 120, 2350 and goes 9960 across and 0
// down, so it ends at 10080, 2350; its height of 0 means level, not empty. Places off the 15-twip
// grid round to the nearest pixel: 2350 gives (4700 + 15) / 30 = 157, and Label17's top of 50
// gives (100 + 15) / 30 = 3. The span takes its length from the array, so an added row needs no
// count.
std::span<const ControlLayout> MainWindowControls() { return Controls; }
// The entries are names, not indexes into MainWindowControls, so rows can be moved there without
// touching this order. Like the other two results, the span refers to a constant that lasts as
// long as the program.
std::span<const QStringView> MainWindowTabOrder() { return TabOrder; }

}  // namespace tarnwick
