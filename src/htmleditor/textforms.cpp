/*
 * Shows fixed Czech texts in a read-only window of fixed size with one closing button. TextWindow
 * does the whole layout, and its subclasses only hand it a name, a caption, a text and a size. The
 * release notes are assembled from a table and shown as they are, while the readme is written with
 * hard line breaks and goes through UnwrapParagraphs first. Both texts come from static methods,
 * because the base class constructor needs them before the derived object exists.
 */
#include "textforms.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// A line that keeps a line of its own: a blank line, an indented line, a
// list item or a numbered heading ("-", "*", "1)", "2.").
bool StandsAlone(const QString& line)
{
    // A bullet needs no space after it, so "-16 barev" matches, but a number does: "2. x" and a
    // bare "2." match, while "2.5 MB" counts as prose. The pattern is static so that it is not
    // built again for each line.
    static const QRegularExpression marker(QStringLiteral("^(\\s|[-*+\u2022]|\\d+[.)](\\s|$))"));
    return line.trimmed().isEmpty() || marker.match(line).hasMatch();
}

} // namespace

// The lines "1) X", "a", "b", "-c" become "1) X", "a b", "-c": the heading leaves inProse false,
// which keeps "a" from being glued to it.
QString UnwrapParagraphs(const QString& text)
{
    // Empty parts are kept, so blank lines survive, and an empty text gives one empty line that
    // joins back to an empty text.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList out;
    bool inProse = false;   // the previous line is part of a paragraph
    for (const QString& line : lines) {
        const bool alone = StandsAlone(line);
        if (inProse && !alone) {
            // inProse becomes true only after a line has gone into out, so there is a last entry
            // here. Its trailing spaces are dropped first, and the new line cannot begin with
            // white space because StandsAlone catches that, so "a  " and "b" join as "a b" with a
            // single space.
            QString& last = out.last();
            while (last.endsWith(QLatin1Char(' ')))
                last.chop(1);
            last += QLatin1Char(' ') + line;
        } else {
            out.append(line);
        }
        // A line that ends in a colon introduces what follows on its own line.
        inProse = !alone && !line.trimmed().endsWith(QLatin1Char(':'));
    }
    return out.join(QLatin1Char('\n'));
}

TextWindow::TextWindow(const char* objectName, const QString& caption, const QString& text, QSize clientSize,
                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    m_memo1 = new QPlainTextEdit(text, this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setReadOnly(true);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* close = new QPushButton(QString::fromUtf8("Zavřít"), this);
    close->setObjectName(QStringLiteral("Button1"));
    // accept hides the dialog and ends a running exec with the Accepted result.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo1);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // This size excludes the window frame; the layout divides it between the text box and the
    // button.
    setFixedSize(clientSize);
}

QString TextWindow::Text() const
{
    return m_memo1->toPlainText();
}

Tfrmnew::Tfrmnew(QWidget* parent)
    : TextWindow("frmnew", QString::fromUtf8("Co je nového?"), WhatsNewText(), QSize(546, 379), parent)
{
}

QString Tfrmnew::WhatsNewText()
{
    struct Entry {
        const char* version;
        const char* date;
        const char* notes;
    };
    // The order here is the order on screen, newest version first.
    static const Entry entries[] = {
        {"1.70", "30.9.2005",
         "-přidána položka menu \"Uložit jako\"\n"
         "-při ukončení programu se program zeptá, zda uložit neuložený text\n"
         "-stejná otázka před otevřením souboru a před vytvořením nového dokumentu\n"
         "-nastavení se ukládá do souboru karnhtmlcode.ini vedle programu\n"
         "-v nastavení přibylo tlačítko \"Původní nastavení\""},
        {"1.60", "5.9.2005",
         "-nová záložka Náhled s vestavěným prohlížečem\n"
         "-náhled se ukládá do souboru temp.html, který lze po ukončení programu smazat\n"
         "-název souboru se zobrazuje v titulku okna\n"
         "-položka \"Readme\" má nápovědu"},
        {"1.50", "24.3.2005",
         "-tisk je vždy černým textem na bílém podkladu\n"
         "-opraven překlep v menu\n"
         "-položka \"Najít\" má klávesovou zkratku\n"
         "-přidán soubor Readme\n"
         "-změněna adresa v okně O programu"},
        {"1.40", "28.10.2004",
         "-nápověda v informační liště\n"
         "-lepší tlačítka panelu nástrojů\n"
         "-lze změnit barvu pozadí a textu editoru (nemění webovou stránku)\n"
         "-aktivní odkazy na web a e-mail v okně O programu"},
        {"1.30", "6.7.2004",
         "-přidán panel nástrojů a jeho zobrazení či skrytí\n"
         "-přidáno okno Co je nového?\n"
         "-zalamování řádků\n"
         "-vyhledávání textu"},
        {"1.21", "2.7.2004",
         "-přidáno hlavní menu\n"
         "-informační lišta a její zobrazení či skrytí\n"
         "-vybrat vše\n"
         "-nastavení tisku\n"
         "-klávesové zkratky v menu"},
        {"1.10", "27.6.2004",
         "-tisk\n"
         "-lepší editační pole\n"
         "-kontextové menu editoru\n"
         "-práce se schránkou\n"
         "-funkce Zpět"},
    };
    QStringList parts;
    // All three values go into one arg call, which substitutes in a single pass, so a "%1" inside
    // the notes would stay as written. The notes hold Czech letters and must be read as UTF-8.
    for (const Entry& e : entries)
        parts << QStringLiteral("verze: %1\ndatum: %2\n\n%3")
                     .arg(QLatin1String(e.version), QLatin1String(e.date), QString::fromUtf8(e.notes));
    // The notes have no final line end, so three line ends leave two blank lines between entries.
    return parts.join(QStringLiteral("\n\n\n"));
}

Tfrmread::Tfrmread(QWidget* parent)
    : TextWindow("frmread", QStringLiteral("Readme"), UnwrapParagraphs(ReadmeText()), QSize(545, 377), parent)
{
}

QString Tfrmread::ReadmeText()
{
    return QString::fromUtf8(
        "KARN HTML CODE 1.70 - jednoduchý editor HTML stránek\n"
        "\n"
        "1) Co je to Karn HTML Code\n"
        "2) Minimální konfigurace\n"
        "3) Optimální konfigurace\n"
        "4) Práva autora\n"
        "------------------------\n"
        "------------------------\n"
        "\n"
        "\n"
        "1) Co je to Karn HTML Code\n"
        "Karn HTML Code usnadňuje psaní webových stránek. Pracuje podobně jako poznámkový blok,\n"
        "umí změnit barvu pozadí a má vestavěný prohlížeč stránek. Další verze mohou přinést\n"
        "příklady nebo učebnici jazyka HTML.\n"
        "\n"
        "\n"
        "2) Minimální konfigurace\n"
        "Program běží i na procesoru 486 a zabere jen málo místa na disku.\n"
        "-Win 98 SE/ME/2000/XP\n"
        "-486 (80 MHz)\n"
        "-8 MB RAM \n"
        "-16 barev\n"
        "-1 MB volného místa na HDD\n"
        "\n"
        "\n"
        "3) Optimální konfigurace\n"
        "-Win 98 SE/ME/2000/XP\n"
        "-Pentium 200 MHz\n"
        "-16 MB RAM\n"
        "-256 barev\n"
        "-1 MB volného místa na disku\n"
        "\n"
        "\n"
        "4) Práva autora a uživatele\n"
        "Program je zdarma a smíte jej používat i šířit beze změn. Autor neodpovídá za škody\n"
        "vzniklé jeho používáním. Program nesmíte prodávat ani vydávat za vlastní.");
}
