#pragma once
// A document with a canvas view of 600 x 400 over it, default settings, the
// tools at rest, and a CShellUi that records messages instead of showing them.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "canvas/pagecontainer.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"

class RecordingUi : public CShellUi
{
public:
    RecordingUi() { SetShellUi(this); }
    ~RecordingUi() override { SetShellUi(nullptr); }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    int Exec(QDialog*) override { return 0; }
    QStringList messages;
};

// A container page object as forms and layers are: children by id.
class CTestContainer : public CWebBase, public CPageContainer
{
    DECLARE_SERIAL(CTestContainer)
public:
    CTestContainer() = default;
    explicit CTestContainer(const CRect& r) : CWebBase(r) {}
    void Serialize(CArchive& ar) override;
    const std::vector<int>& GetChildIds() const override { return children; }
    void AddChild(int id) override;
    void RemoveChild(int id) override;
    void ClearChildren() override { children.clear(); }
    bool GetDropHighlight() const override { return highlight; }
    void SetDropHighlight(bool on) override { highlight = on; }
    void BringToFront(int id) override;
    void SendToBack(int id) override;
    void BringForward(int) override {}
    void SendBackward(int) override {}

    std::vector<int> children;
    bool highlight = false;
};

class CanvasTest : public testing::Test
{
protected:
    CanvasTest();
    ~CanvasTest() override;

    // An object of the custom HTML kind added to the document at r.
    CWebBase* AddHtml(const CRect& r, CVeltranoDoc* doc = nullptr);
    CTestContainer* AddContainer(const CRect& r);
    // Press at from, move to to, release at to (client points), with key flags.
    void Drag(CPoint from, CPoint to, unsigned flags = 0);
    void Click(CPoint at, unsigned flags = 0);
    CAppSettings& Settings();

    RecordingUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};
