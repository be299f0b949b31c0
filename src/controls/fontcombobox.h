#pragma once
// The font-name field of the property pages: lists the screen's text fonts,
// each name drawn in its own face at 9 points.
#include <QComboBox>

class CFontComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CFontComboBox(QWidget* parent = nullptr);

    // With show-all, symbol and bitmap fonts are listed too. Refills the list.
    void SetShowAllFonts(bool showAll);
    bool GetShowAllFonts() const { return m_showAll; }

    // The fixed height of a list item.
    static constexpr int kItemHeight = 14;

private:
    void Fill();

    bool m_showAll = false;
};
