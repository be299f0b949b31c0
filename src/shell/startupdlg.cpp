/*
 * Builds a frameless dialog with a picture and a column of command buttons; a press stores that
 * command's id and accepts, so the caller reads the choice once the dialog has closed. Showing it
 * hooks the owner's events, and the dialog is centred again whenever the owner moves, resizes or
 * changes state. A left press on the free area ends that following and starts a drag, done by the
 * window system or else by the mouse handlers.
 */
#include "shell/startupdlg.h"

#include "shell/shellicons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "shell/commandids.h"
#include "shell/prerenderedicons.h"

// The choice has a value before any press, so callers must check for Accepted before using it.
CStartupDlg::CStartupDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_choice(cmd::NewBlankPage)
{
    setObjectName(QStringLiteral("id_226"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("id_227"));
    if (const PrerenderedIcon* drawing = FindPrerenderedPicture("startup"))
        picture->setPixmap(QPixmap::fromImage(drawing->Image()));

    auto* buttons = new QVBoxLayout;
    const std::pair<int, const char*> choices[] = {{cmd::NewBlankPage, "Open A New Blank Page"},
                                                   {cmd::Open, "Open An Existing Page"},
                                                   {cmd::VideoTutorials, "Watch The Video Tutorials"}};
    for (const auto& [id, text] : choices) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QStringLiteral("id_%1").arg(id));
        // The id is copied into the handler because the loop variable is gone by the time a button
        // is clicked.
        connect(button, &QPushButton::clicked, this, [this, id = id] { Choose(id); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(picture);
    layout->addLayout(buttons, 1);
}

void CStartupDlg::Choose(int id)
{
    m_choice = id;
    accept();
}

void CStartupDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget()) {
        // Showing the dialog again does not double the filter: Qt keeps one entry per filter
        // object.
        owner->installEventFilter(this);
        CentreOnOwner();
    }
}

bool CStartupDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && !m_movedByUser &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
         event->type() == QEvent::WindowStateChange || event->type() == QEvent::Show))
        CentreOnOwner();
    return QDialog::eventFilter(watched, event);
}

void CStartupDlg::CentreOnOwner()
{
    // With the owner's centre at (800, 500) and a dialog of 400 by 300, the top left corner lands
    // on (600, 350).
    if (const QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void CStartupDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(12, 92, 117));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // it is shrunk by one to stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void CStartupDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Set before the system move is tried, since a successful start returns at once and the
    // owner's next move must not pull the dialog back.
    m_movedByUser = true;
    // The window system moves it when it can, as a caption would.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // The distance from the window's corner to the pointer stays fixed during the drag, so the
    // dialog does not jump to the pointer.
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CStartupDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void CStartupDlg::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }
