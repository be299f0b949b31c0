#pragma once
// The modeless find dialog and the replace dialog of the editor, and the
// case-insensitive search they share.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace textsearch {

// The first occurrence of needle at or after from, ignoring case; when
// there is none up to the end, the search goes on from the start of the
// text. -1 when the text does not hold needle at all.
qsizetype FindNext(const QString& text, const QString& needle, qsizetype from);

} // namespace textsearch

class FindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Find, Replace };
    FindReplaceDialog(Mode mode, QWidget* parent);

    Mode GetMode() const { return m_mode; }
    QString FindText() const;
    void SetFindText(const QString& text);
    QString ReplaceText() const;

signals:
    void FindRequested();
    void ReplaceRequested();
    void ReplaceAllRequested();

private:
    Mode m_mode;
    QLineEdit* m_find = nullptr;
    QLineEdit* m_replace = nullptr;
};
