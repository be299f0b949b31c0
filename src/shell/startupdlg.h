#pragma once
// The start-up task dialog: a new blank page, an existing page or the video
// tutorials. A frameless window on white with a double frame; dragging its
// free area moves it.
#include <QDialog>

class CStartupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CStartupDlg(QWidget* parent = nullptr);
    // The command the user chose; 57600 until a button is pressed.
    int GetChoice() const { return m_choice; }
    void Choose(int id);

protected:
    void showEvent(QShowEvent* event) override;
    // Follows the owner's moves and size changes (the main window is often
    // maximised only after the dialog opened) until the user moves it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CentreOnOwner();

    int m_choice;
    bool m_movedByUser = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
