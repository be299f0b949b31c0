#pragma once
// What the canvas needs of a container page object (forms and layers): the
// ids of its children in their stacking order, the drop highlight shown while
// an object is dragged over it, and the stacking commands inside it. The
// container kinds implement this beside CWebBase; RemoveChild is CWebBase's.
#include <vector>

class CWebBase;

class CPageContainer
{
public:
    virtual ~CPageContainer() = default;

    virtual const std::vector<int>& GetChildIds() const = 0;
    // Appends the id unless it is listed already.
    virtual void AddChild(int id) = 0;
    virtual void ClearChildren() = 0;

    virtual bool GetDropHighlight() const = 0;
    virtual void SetDropHighlight(bool on) = 0;

    virtual void BringToFront(int id) = 0;
    virtual void SendToBack(int id) = 0;
    virtual void BringForward(int id) = 0;
    virtual void SendBackward(int id) = 0;
};

// The object as a container, or null for every other kind.
CPageContainer* AsContainer(CWebBase* obj);
const CPageContainer* AsContainer(const CWebBase* obj);
