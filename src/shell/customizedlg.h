#pragma once
// The Customize form: which tool bars are shown, and which command buttons
// each bar shows. Changes apply at once; "Reset" gives the selected bar its
// first set of buttons back. The form is modeless: the frame stays usable,
// but its page tabs do not change while the form is open.
#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class CMainFrame;

class CCustomizeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CCustomizeDlg(CMainFrame& frame);

    // The bar whose buttons the right-hand list shows.
    int SelectedBar() const;
    void SelectBar(int barId);

    QListWidget* BarList() const { return m_barList; }
    QListWidget* ButtonList() const { return m_buttonList; }
    QPushButton* ResetButton() const { return m_reset; }

    // Reads the bars' and buttons' state from the frame again.
    void Refresh();

private:
    void FillButtons();
    void OnBarItemChanged(QListWidgetItem* item);
    void OnButtonItemChanged(QListWidgetItem* item);

    CMainFrame& m_frame;
    QListWidget* m_barList = nullptr;
    QListWidget* m_buttonList = nullptr;
    QPushButton* m_reset = nullptr;
    bool m_filling = false;
};
