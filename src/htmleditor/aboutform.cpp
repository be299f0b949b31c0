/*
 * Shows the about window and, on a hidden gesture, plays scrolling credits in it. Three layers
 * share one grid cell: a loading label with a gauge, the normal panel and the black credits panel.
 * StartCredits hides the normal panel and starts three timers together; Timer2Timer moves the
 * gauge, Timer3Timer swaps in the credits panel, and Timer1Timer then hands the text to
 * CreditsBox, which scrolls on its own frame timer. ResetContent undoes this when the dialog is
 * done, so the same object can be opened again.
 */
#include "aboutform.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "editoricons.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A pixelSize of 0 keeps the inherited font, and a null color keeps the normal text colour.
QLabel* Label(const QString& text, QWidget* parent, int pixelSize = 0, const char* color = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (pixelSize > 0) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
    }
    if (color)
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return label;
}

// The label only looks like a link: clicks are handled in eventFilter, so the caller must install
// the filter on it.
QLabel* LinkLabel(const QString& text, QWidget* parent)
{
    QLabel* label = Label(text, parent, 0, "blue");
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

const char* const kCredits =
    "KARN HTML CODE\n"
    "\n"
    "Verze 1.70\n"
    "\n"
    "Program a grafika:\n"
    "Karn\n"
    "\n"
    "Testovali:\n"
    "přátelé a uživatelé programu\n"
    "\n"
    "Děkuji všem za nápady a podporu!";

} // namespace

CreditsBox::CreditsBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox1"));
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    m_frames.setInterval(11);
    connect(&m_frames, &QTimer::timeout, this, &CreditsBox::NextFrame);
}

int CreditsBox::LineHeight() const
{
    // Measured on one sample with an accent and descenders, so the step is the same for all lines,
    // blank ones included.
    return fontMetrics().boundingRect(Text("jak bude vysoký tento text?")).height();
}

int CreditsBox::LastOffset() const
{
    // Line i has its top at height() + i * LineHeight() - offset. With 11 lines of 12 pixels and a
    // height of 180 this gives 312, where the last line's top is at 180 + 120 - 312 = -12 and its
    // bottom at 0.
    return LineHeight() * int(m_lines.size()) + height();
}

bool CreditsBox::StartPass()
{
    // Timer1Timer calls this on each tick, so a pass still running must go on rather than jump
    // back to the bottom edge.
    if (m_frames.isActive())
        return false;
    m_offset = 0;
    m_frames.start();
    update();
    return true;
}

void CreditsBox::StopPass()
{
    m_frames.stop();
    m_offset = 0;
    update();
}

void CreditsBox::NextFrame()
{
    // One pixel per frame, until the last line has left the top edge.
    if (m_offset >= LastOffset()) {
        // The offset stays at its last value, which leaves the box black until the next StartPass
        // sets it to 0.
        m_frames.stop();
        return;
    }
    ++m_offset;
    update();
}

void CreditsBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(Qt::white);
    const int lineHeight = LineHeight();
    const int ascent = fontMetrics().ascent();
    // drawText() takes the baseline, hence the added ascent. At offset 0 the first line's top lies
    // exactly at the bottom edge, so the text enters from below.
    for (int i = 0; i < m_lines.size(); ++i)
        painter.drawText(20, height() + lineHeight * i - m_offset + ascent, m_lines.at(i));
}

const char* const Tfrmoprg::kWebAddress = "http://www.karn.example/";
const char* const Tfrmoprg::kMailAddress = "karn@karn.example";

Tfrmoprg::Tfrmoprg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmoprg"));
    setWindowTitle(Text("O programu"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* area = new QWidget(this);
    // At least the designed size, wider where the title's font needs it:
    // the title is never cut off.
    area->setMinimumSize(330, 210);
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);

    // Under the normal content: the loading label and gauge of the credits.
    auto* loading = new QWidget(area);
    m_label10 = Label(Text("Nahrává se..."), loading, 16);
    m_label10->setObjectName(QStringLiteral("Label10"));
    m_gauge1 = new QProgressBar(loading);
    m_gauge1->setObjectName(QStringLiteral("Gauge1"));
    m_gauge1->setRange(0, 100);
    m_gauge1->setValue(0);
    m_gauge1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: blue; }"));
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch();
    loadingLayout->addWidget(m_label10, 0, Qt::AlignHCenter);
    loadingLayout->addWidget(m_gauge1);
    loadingLayout->addStretch();
    stack->addWidget(loading, 0, 0);

    m_panel1 = new QFrame(area);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    // Without a filled background of its own, the panel would let the loading layer beneath show
    // through.
    m_panel1->setAutoFillBackground(true);
    auto* top = new QFrame(m_panel1);
    top->setFrameShape(QFrame::Panel);
    top->setFrameShadow(QFrame::Sunken);
    m_image1 = new QLabel(top);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(editoricons::AboutPicture(false));
    m_image1->installEventFilter(this);
    auto* image2 = new QLabel(top);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(editoricons::AboutPicture(true));
    auto* title = new QHBoxLayout;
    title->addWidget(m_image1);
    QLabel* titleLabel = Label(QStringLiteral("KARN HTML CODE"), top, 33);
    titleLabel->setObjectName(QStringLiteral("Label1"));
    title->addWidget(titleLabel, 1, Qt::AlignCenter);
    title->addWidget(image2);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->addLayout(title);
    topLayout->addWidget(Label(Text("Jednoduchý editor HTML stránek"), top), 0, Qt::AlignHCenter);
    topLayout->addWidget(Label(Text("Verze: 1.70"), top, 13, "blue"), 0, Qt::AlignHCenter);

    auto* bottom = new QFrame(m_panel1);
    bottom->setFrameShape(QFrame::Panel);
    bottom->setFrameShadow(QFrame::Sunken);
    m_webLink = LinkLabel(QString::fromLatin1(kWebAddress), bottom);
    m_webLink->setObjectName(QStringLiteral("WebLink"));
    m_webLink->installEventFilter(this);
    m_mailLink = LinkLabel(QString::fromLatin1(kMailAddress), bottom);
    m_mailLink->setObjectName(QStringLiteral("MailLink"));
    m_mailLink->installEventFilter(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->addWidget(Label(Text("Navštivte autorovu www stránku:"), bottom));
    bottomLayout->addWidget(m_webLink);
    bottomLayout->addWidget(Label(Text("Vaše dotazy a nápady pište na:"), bottom));
    bottomLayout->addWidget(m_mailLink);

    auto* panelLayout = new QVBoxLayout(m_panel1);
    panelLayout->addWidget(top);
    panelLayout->addWidget(bottom);
    // The window keeps its size while the credits hide this panel, so the
    // close button stays where it was.
    QSizePolicy keep = m_panel1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_panel1->setSizePolicy(keep);
    stack->addWidget(m_panel1, 0, 0);

    m_panel2 = new QFrame(area);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setStyleSheet(QStringLiteral("QFrame#Panel2 { background: black; }"));
    m_paintBox = new CreditsBox(m_panel2);
    (new QVBoxLayout(m_panel2))->addWidget(m_paintBox);
    m_panel2->hide();
    stack->addWidget(m_panel2, 0, 0);
    m_panel1->raise();

    // This stays hidden and out of the layout: it is just the store from which Timer1Timer reads
    // the lines.
    m_memo1 = new QPlainTextEdit(Text(kCredits), this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->hide();

    auto* close = new QPushButton(Text("&Zavřít"), this);
    close->setObjectName(QStringLiteral("Button1"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // All three start together. The gauge gains 1 every 50 ms and is full after 5000 ms, the
    // credits panel replaces it at 5800 ms, and the first pass begins at 6100 ms, when its box is
    // already visible. The third interval must stay below the first, or the scrolling would begin
    // unseen.
    m_timer1.setInterval(6100);
    m_timer2.setInterval(50);
    m_timer3.setInterval(5800);
    m_timer3.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &Tfrmoprg::Timer1Timer);
    connect(&m_timer2, &QTimer::timeout, this, &Tfrmoprg::Timer2Timer);
    connect(&m_timer3, &QTimer::timeout, this, &Tfrmoprg::Timer3Timer);
}

bool Tfrmoprg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Shift and Ctrl must both be held; the mask leaves other modifiers such as Alt out of the
        // test. The event is not consumed here but goes on to the base class.
        if (watched == m_image1 && mouse->button() == Qt::LeftButton &&
            (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ==
                (Qt::ShiftModifier | Qt::ControlModifier))
            StartCredits();
        else if (watched == m_webLink && mouse->button() == Qt::LeftButton)
            QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebAddress)));
        else if (watched == m_mailLink && mouse->button() == Qt::LeftButton)
            QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kMailAddress)));
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrmoprg::StartCredits()
{
    // Hiding the panel uncovers the loading layer and takes the picture away with it, so the
    // gesture cannot be repeated until ResetContent shows the panel again.
    m_panel1->hide();
    m_timer1.start();
    m_timer2.start();
    m_timer3.start();
}

void Tfrmoprg::Timer2Timer()
{
    // About 116 ticks pass before Timer3Timer stops this timer, so the value is held at the
    // maximum for the last ones.
    m_gauge1->setValue(qMin(m_gauge1->value() + 1, m_gauge1->maximum()));
}

void Tfrmoprg::Timer3Timer()
{
    m_label10->hide();
    m_gauge1->hide();
    m_panel2->show();
    m_panel2->raise();
    m_gauge1->setValue(0);
    m_timer2.stop();
    m_timer3.stop();
}

void Tfrmoprg::Timer1Timer()
{
    // The timer repeats, so the credits loop: a pass of 312 steps at 11 ms takes about 3.4 s, and
    // the next begins 6.1 s after the first. A longer pass is not cut short, since StartPass
    // refuses and a later tick tries again.
    m_paintBox->SetLines(m_memo1->toPlainText().split(QLatin1Char('\n')));
    m_paintBox->StartPass();
}

void Tfrmoprg::ResetContent()
{
    m_timer1.stop();
    m_timer2.stop();
    m_timer3.stop();
    // Stopping the three timers is not enough, because CreditsBox scrolls on a frame timer of its
    // own.
    m_paintBox->StopPass();
    m_gauge1->setValue(0);
    m_label10->show();
    m_gauge1->show();
    m_panel2->hide();
    m_panel1->show();
    m_panel1->raise();
}

void Tfrmoprg::done(int result)
{
    // However the window closes, the credits stop and the next opening
    // shows the normal content.
    ResetContent();
    QDialog::done(result);
}
