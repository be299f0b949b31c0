#pragma once
// The about window "O programu", with its hidden scrolling credits. The
// credits run on timers only: the window never waits in a loop, so the
// program stays responsive while they play.
#include <QDialog>
#include <QStringList>
#include <QTimer>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// Draws the credits lines scrolled up by Offset() pixels from the bottom edge.
class CreditsBox : public QWidget
{
    Q_OBJECT
public:
    explicit CreditsBox(QWidget* parent);
    void SetLines(const QStringList& lines) { m_lines = lines; }
    // Starts one pass from the bottom edge; false while a pass is running.
    bool StartPass();
    void StopPass();
    bool Running() const { return m_frames.isActive(); }
    int Offset() const { return m_offset; }
    int LineHeight() const;
    // The last offset of a pass: the last line has left the top edge.
    int LastOffset() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NextFrame();

    QStringList m_lines;
    QTimer m_frames;
    int m_offset = 0;
};

class Tfrmoprg : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmoprg(QWidget* parent);

    static const char* const kWebAddress;
    static const char* const kMailAddress;

    QTimer* Timer1() { return &m_timer1; }
    QTimer* Timer2() { return &m_timer2; }
    QTimer* Timer3() { return &m_timer3; }
    CreditsBox* PaintBox1() const { return m_paintBox; }

    // Shift+Ctrl with the left button released over the left picture.
    void StartCredits();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void ResetContent();

    QFrame* m_panel1 = nullptr;
    QFrame* m_panel2 = nullptr;
    QLabel* m_image1 = nullptr;
    QLabel* m_label10 = nullptr;
    QLabel* m_webLink = nullptr;
    QLabel* m_mailLink = nullptr;
    QProgressBar* m_gauge1 = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    CreditsBox* m_paintBox = nullptr;
    QTimer m_timer1;
    QTimer m_timer2;
    QTimer m_timer3;
};
