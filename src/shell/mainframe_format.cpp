// The format bar's font name, size and colour fields, bound to the active
// page view: they show its format state and set the editor's format.
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include "controls/colorpopup.h"
#include "controls/fontcombobox.h"
#include "controls/widgetutils.h"
#include "platform/cp1252.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/pageviewapi.h"
#include "shell/shellicons.h"

namespace {

const int kFontSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QAction* FirstAction(QToolBar* bar, QAction* before)
{
    // Fields go where the bar's command list has them: in front of the first separator.
    return before ? before : (bar->actions().isEmpty() ? nullptr : bar->actions().first());
}

} // namespace

int CMainFrame::ParseFontSize(const QString& text)
{
    // The leading integer, the way the C library reads one.
    const QString trimmed = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-')))
        negative = trimmed[i++] == QLatin1Char('-');
    long long value = 0;
    while (i < trimmed.size() && trimmed[i].isDigit() && value < 100000000)
        value = value * 10 + trimmed[i++].digitValue();
    return static_cast<int>(negative ? -value : value);
}

void CMainFrame::CreateFormatFields(QToolBar* bar)
{
    QAction* anchor = FirstAction(bar, nullptr);

    m_fontName = new CFontComboBox(bar, CFontComboBox::FillTime::OnFirstUse);
    m_fontName->setObjectName(QStringLiteral("id_%1").arg(cmd::FontName));
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->setFixedWidth(150);
    m_fontName->setToolTip(QStringLiteral("Font name"));
    // The field's action carries its command id for the Customize form.
    bar->insertWidget(anchor, m_fontName)->setData(cmd::FontName);

    m_fontSize = new QComboBox(bar);
    m_fontSize->setObjectName(QStringLiteral("id_%1").arg(cmd::FontSize));
    MakeEditable(m_fontSize);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setFixedWidth(75);
    m_fontSize->setToolTip(QStringLiteral("Font size"));
    for (int size : kFontSizes)
        m_fontSize->addItem(QString::number(size), size);
    // Filling the list selects its first size; until a page says otherwise
    // the field is empty, as the font name beside it is.
    m_fontSize->setCurrentIndex(-1);
    bar->insertWidget(anchor, m_fontSize)->setData(cmd::FontSize);

    connect(m_fontName, &QComboBox::textActivated, this, &CMainFrame::OnFontNameChosen);
    connect(m_fontSize, &QComboBox::textActivated, this, &CMainFrame::OnFontSizeChosen);
    connect(m_fontName->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnFontNameChosen(m_fontName->currentText()); });
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnFontSizeChosen(m_fontSize->currentText()); });

    // The colour buttons sit where their commands are listed: after Underline.
    const QList<QAction*> actions = bar->actions();
    QAction* after = m_router->Action(cmd::Underline);
    const int at = static_cast<int>(actions.indexOf(after));
    QAction* colorAnchor = at >= 0 && at + 2 < actions.size() ? actions[at + 2] : nullptr;
    auto makeButton = [&](int id, bool textColor) {
        // The button runs the page view's colour command; the arrow beside it picks a colour.
        auto* box = new QWidget(bar);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* button = new QToolButton(box);
        button->setObjectName(QStringLiteral("id_%1").arg(id));
        button->setAutoRaise(true);
        button->setToolTip(m_router->Action(id)->toolTip());
        button->setIcon(ColorButtonIcon(textColor, textColor ? m_textColorValue : m_highlightColorValue));
        auto* arrow = new QToolButton(box);
        arrow->setObjectName(QStringLiteral("id_%1_arrow").arg(id));
        arrow->setAutoRaise(true);
        arrow->setArrowType(Qt::DownArrow);
        arrow->setFixedWidth(12);
        row->addWidget(button);
        row->addWidget(arrow);
        connect(button, &QToolButton::clicked, this, [this, id] { m_router->Execute(id); });
        connect(arrow, &QToolButton::clicked, this, [this, textColor] { OpenColorPopup(textColor); });
        bar->insertWidget(colorAnchor, box)->setData(id);
        return button;
    };
    m_textColor = makeButton(cmd::TextColor, true);
    m_highlightColor = makeButton(cmd::HighlightColor, false);
}

CColorComboBoxPopupMenuWnd* CMainFrame::OpenColorPopup(bool textColor)
{
    QToolButton* button = textColor ? m_textColor : m_highlightColor;
    auto* popup = new CColorComboBoxPopupMenuWnd(button);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->SetDefaultCaption(textColor ? QStringLiteral("Reset Text Color") : QStringLiteral("Reset Background"));
    popup->SetDefaultColor(textColor ? RGB(0, 0, 0) : RGB(255, 255, 255));
    popup->SetInitialColor(textColor ? m_textColorValue : m_highlightColorValue);
    popup->SetShowDefaultButton(true);
    popup->SetShowCustomButton(true);
    connect(popup, &CColorComboBoxPopupMenuWnd::colorChosen, this,
            [this, textColor](COLORREF color) { OnColorChosen(textColor, color); });
    // A custom colour is the page view's own colour command.
    connect(popup, &CColorComboBoxPopupMenuWnd::customColorRequested, this, [this, textColor] {
        QMetaObject::invokeMethod(this, [this, textColor] {
            m_router->Execute(textColor ? cmd::TextColor : cmd::HighlightColor);
        }, Qt::QueuedConnection);
    });
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    popup->Popup(global);
    return popup;
}

void CMainFrame::OnColorChosen(bool textColor, COLORREF color)
{
    CPageViewApi* view = GetActivePageView();
    if (!view)
        return;
    if (textColor)
        view->SetEditorTextColor(color);
    else
        view->SetEditorHighlightColor(color);
    view->Repaint();
    UpdateFormatBar();
}

void CMainFrame::OnFontNameChosen(const QString& text)
{
    CPageViewApi* view = GetActivePageView();
    if (!view)
        return;
    view->SetEditorFontName(fromQString(text));
    m_fontName->setEditText(text);
    view->Repaint();
}

void CMainFrame::OnFontSizeChosen(const QString& text)
{
    CPageViewApi* view = GetActivePageView();
    if (!view)
        return;
    const int size = ParseFontSize(text);
    view->SetEditorFontSize(size);
    m_fontSize->setEditText(QString::number(size));
    view->Repaint();
}

void CMainFrame::UpdateFormatBar()
{
    if (!m_fontName)
        return;
    CPageViewApi* view = GetActivePageView();
    // Each field follows its command's rule (the page view enables them
    // while a text is being edited).
    const std::pair<int, QWidget*> fields[] = {{cmd::FontName, m_fontName},
                                               {cmd::FontSize, m_fontSize},
                                               {cmd::TextColor, m_textColor->parentWidget()},
                                               {cmd::HighlightColor, m_highlightColor->parentWidget()}};
    for (const auto& [id, field] : fields)
        field->setEnabled(view != nullptr && m_router->Update(id).m_enabled);
    if (!view)
        return;   // without a page the fields keep their text
    // A field the user is typing into is left alone.
    if (!m_fontName->hasFocus())
        m_fontName->setEditText(displayText(view->GetFormatFontName()));
    if (!m_fontSize->hasFocus())
        m_fontSize->setEditText(QString::number(view->GetFormatFontSize()));
    const COLORREF text = view->GetFormatTextColor();
    const COLORREF highlight = view->GetFormatHighlightColor();
    if (text != m_textColorValue) {
        m_textColorValue = text;
        m_textColor->setIcon(ColorButtonIcon(true, text));
    }
    if (highlight != m_highlightColorValue) {
        m_highlightColorValue = highlight;
        m_highlightColor->setIcon(ColorButtonIcon(false, highlight));
    }
}
