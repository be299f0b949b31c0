#pragma once
// The "General" sheets of the Flash movie and of the player and plug-in
// kinds. Each shows the values given with SetValues and hands back what the
// user left in the controls with GetValues.
#include <QDialog>

#include "objects/media/webflash.h"
#include "objects/media/webplayers.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QFormLayout;
class CNameValueList;

// A dialog with a file row (edit and browse button) and OK/Cancel.
class CMediaFileDlg : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* FileEdit() const { return m_file; }
    // Opens the file dialog on the current path; a chosen file fills the field.
    void OnBrowse();

protected:
    CMediaFileDlg(const QString& title, const QString& fileLabel, const QString& browseLabel, const char* filter,
                  QWidget* parent);
    QCheckBox* AddCheck(const QString& label);
    void Finish();

    QFormLayout* m_form;
    QLineEdit* m_file;

private:
    const char* m_filter;
};

class CWebFlashDlg : public CMediaFileDlg
{
    Q_OBJECT
public:
    explicit CWebFlashDlg(QWidget* parent = nullptr);
    void SetValues(const CWebFlash::Values& v);
    CWebFlash::Values GetValues() const;

    QLineEdit* m_version;
    QComboBox* m_quality;
    QComboBox* m_scale;
    QComboBox* m_windowMode;
    QCheckBox* m_play;
    QCheckBox* m_loop;
    QCheckBox* m_menu;
};

class CWebPluginDlg : public CMediaFileDlg
{
    Q_OBJECT
public:
    explicit CWebPluginDlg(QWidget* parent = nullptr);
    void SetValues(const CWebPlugin::Values& v);
    CWebPlugin::Values GetValues() const;

    QLineEdit* m_pluginsPage;
    QCheckBox* m_autostart;
    QCheckBox* m_hidden;
    QCheckBox* m_loop;
    CNameValueList* m_parameters;
};

class CWebQuickTimeDlg : public CMediaFileDlg
{
    Q_OBJECT
public:
    explicit CWebQuickTimeDlg(QWidget* parent = nullptr);
    void SetValues(const CWebQuickTime::Values& v);
    CWebQuickTime::Values GetValues() const;
    // "Controller" is off while "Hide all" is set.
    void UpdateController();

    QSpinBox* m_volume;
    QCheckBox* m_cache;
    QCheckBox* m_hidden;
    QCheckBox* m_controller;
    QCheckBox* m_autoplay;
    QCheckBox* m_loop;
};

class CWebRealPlayerDlg : public CMediaFileDlg
{
    Q_OBJECT
public:
    explicit CWebRealPlayerDlg(QWidget* parent = nullptr);
    void SetValues(const CWebRealPlayer::Values& v);
    CWebRealPlayer::Values GetValues() const;

    QComboBox* m_controls;
    QLineEdit* m_console;
    QCheckBox* m_autostart;
    QCheckBox* m_loop;
};

class CWebWinMediaDlg : public CMediaFileDlg
{
    Q_OBJECT
public:
    explicit CWebWinMediaDlg(QWidget* parent = nullptr);
    void SetValues(const CWebWinMedia::Values& v);
    CWebWinMedia::Values GetValues() const;

    QCheckBox* m_autostart;
    QCheckBox* m_hidden;
    QCheckBox* m_loop;
};
