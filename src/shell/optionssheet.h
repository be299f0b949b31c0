#pragma once
// The Options sheet: start-up, text-object, drag-insertion, documents and
// favorites folders, and publishing settings. OK writes every value at once;
// Cancel writes nothing.
#include <QDialog>
#include <QWidget>

#include "platform/cstring.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class CVeltranoApp;

// The publish log the Publish page shows and clears: the publishing
// code's own path.
QString PublishLogPath();

class COptionsPage1 : public QWidget
{
    Q_OBJECT
public:
    explicit COptionsPage1(QWidget* parent = nullptr);
    void UpdateEnableStates();

    QCheckBox* m_maximize;
    QCheckBox* m_mruStartup;
    QCheckBox* m_showNewPage;
    QLineEdit* m_initialText;
    QCheckBox* m_noInitialText;
    QCheckBox* m_dragDrop;
};

class COptionsPage2 : public QWidget
{
    Q_OBJECT
public:
    explicit COptionsPage2(QWidget* parent = nullptr);
    // Browse: the chosen folder replaces the field's text; Cancel keeps it.
    void BrowseInto(QLineEdit* field);

    QLineEdit* m_folder;
    QPushButton* m_browse;
    QLineEdit* m_favorites;          // "FavoritesFolder"
    QPushButton* m_favoritesBrowse;
    QLineEdit* m_keywordService;     // "KeywordServiceAddress"
};

class COptionsPage3 : public QWidget
{
    Q_OBJECT
public:
    explicit COptionsPage3(QWidget* parent = nullptr);
    void OnViewLog();
    void OnClearLog();

    QSpinBox* m_timeout;
    QCheckBox* m_logging;
    QPushButton* m_viewLog;
    QPushButton* m_clearLog;
};

class COptionsSheet : public QDialog
{
    Q_OBJECT
public:
    COptionsSheet(CVeltranoApp& app, QWidget* parent = nullptr);

    COptionsPage1* General() const { return m_page1; }
    COptionsPage2* Folders() const { return m_page2; }
    COptionsPage3* Publish() const { return m_page3; }
    QTabWidget* Tabs() const { return m_tabs; }

    void accept() override;

private:
    CVeltranoApp& m_app;
    QTabWidget* m_tabs;
    COptionsPage1* m_page1;
    COptionsPage2* m_page2;
    COptionsPage3* m_page3;
};
