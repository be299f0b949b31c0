#pragma once
// The font-name field of the property pages: lists the web faces and the
// screen's text fonts, each name drawn in its own face at 9 points. The user
// may type any face; a face that is not listed is shown as it stands, so a
// page's face survives a machine that lacks it.
#include <QComboBox>

class CFontComboBox : public QComboBox
{
    Q_OBJECT
public:
    // When to read the installed fonts: at once, or on first use (the list
    // opened, the field focused or scrolled, SetFace), for a field that is
    // on screen from the program's start, such as the format bar's.
    enum class FillTime { Now, OnFirstUse };

    explicit CFontComboBox(QWidget* parent = nullptr, FillTime fill = FillTime::Now);

    void showPopup() override;

    // With show-all, symbol and bitmap fonts are listed too. Refills the list.
    void SetShowAllFonts(bool showAll);
    // Shows the face: its list entry when there is one (ignoring case), else
    // the name itself.
    void SetFace(const QString& face);
    // The face the field shows or the user typed, blanks trimmed.
    QString Face() const;
    bool GetShowAllFonts() const { return m_showAll; }

    // The fixed height of a list item.
    static constexpr int kItemHeight = 14;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Fill();
    void EnsureFilled();

    bool m_showAll = false;
    bool m_filled = false;
};
