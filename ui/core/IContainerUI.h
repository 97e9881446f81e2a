#pragma once

namespace Tarvo {

class CControlUI;

// The children of a container as the builder, the layouts and the application see them.
// Slot order matters (ItemAt is slot 0), so the interface has no virtual destructor.
class IContainerUI {
public:
    virtual CControlUI* ItemAt(int nIndex) const = 0;               // 0
    virtual int IndexOf(CControlUI* pControl) const = 0;            // 1
    virtual bool MoveItem(CControlUI* pControl, int nNewIndex) = 0; // 2
    virtual int ItemCount() const = 0;                              // 3
    virtual bool AddItem(CControlUI* pControl) = 0;                 // 4
    virtual bool InsertItem(CControlUI* pControl, int nIndex) = 0;  // 5
    virtual bool RemoveItem(CControlUI* pControl) = 0;              // 6
    virtual bool RemoveItemAt(int nIndex) = 0;                      // 7
    virtual void RemoveAllItems() = 0;                              // 8

protected:
    ~IContainerUI() = default;
};

} // namespace Tarvo
