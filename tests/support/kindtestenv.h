#pragma once
// What the page-object kinds' tests share beside the application and the
// private home (widgetenv.h): a folder per test, writing and reading files and a
// page view stand-in.
#include <QByteArray>
#include <QString>

#include "model/pageview.h"

namespace test_support {

// A new empty folder below the private home for each call, ending in '/'.
QString TempFolder();
// The file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
// Makes the file hold exactly these bytes; false when it cannot be written.
bool WriteFile(const QString& path, const QByteArray& bytes);

// A view whose client area shows the page unscrolled; it counts the
// redraws and the object-list changes it is told of.
class FakeView : public CPageViewInterface
{
public:
    CRect PageToClient(const CRect& page) const override { return page; }
    void InvalidateAll() override { ++invalidations; }
    void OnObjectsChanged() override { ++objectsChanged; }
    int invalidations = 0;
    int objectsChanged = 0;
};

} // namespace test_support
