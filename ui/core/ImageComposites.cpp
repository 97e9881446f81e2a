/*
 * Keeps a per-thread cache of composed images, each a DIB section keyed by source bitmap, size,
 * source and corner rects and drawing flags. The list is ordered most recently used first and held
 * under BudgetBytes at 4 bytes per pixel. Find returns a cached DC and moves it to the front. A
 * key is composed only on its second request: the first is only remembered among up to 64 seen
 * keys, so one-off paints never fill the cache. ForgetBitmap drops every entry and seen key for a
 * handle before that bitmap goes away.
 */
#include "ImageComposites.h"

#include "DibSection.h"

#include <algorithm>
#include <deque>
#include <list>
#include <memory>

namespace Tarvo {

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameKey(const UICompositeKey& a, const UICompositeKey& b)
{
    return a.hBitmap == b.hBitmap && a.size.cx == b.size.cx && a.size.cy == b.size.cy &&
           SameRect(a.source, b.source) && SameRect(a.corner, b.corner) && a.bHole == b.bHole &&
           a.bXTiled == b.bXTiled && a.bYTiled == b.bYTiled && a.bAlpha == b.bAlpha;
}

size_t BytesOf(const UICompositeKey& key)
{
    // Casting before multiplying keeps large sizes from overflowing int; a 100×50 key costs 20000
    // bytes.
    return static_cast<size_t>(key.size.cx) * static_cast<size_t>(key.size.cy) * 4;
}

struct Composite {
    UICompositeKey key;
    std::unique_ptr<CDibSectionUI> dib;
};

// Per thread: GDI objects and paints belong to the window thread that made them.
struct Store {
    static constexpr size_t SeenCapacity = 64;

    std::list<Composite> composites; // most recently used first
    std::deque<UICompositeKey> seen; // asked for once, not composed
    size_t bytes = 0;

    std::list<Composite>::iterator Find(const UICompositeKey& key)
    {
        return std::find_if(composites.begin(), composites.end(),
                            [&](const Composite& c) { return SameKey(c.key, key); });
    }

    // True the first time a key is seen (it is remembered), false from the second time on.
    bool FirstSight(const UICompositeKey& key)
    {
        const auto it = std::find_if(seen.begin(), seen.end(), [&](const UICompositeKey& k) { return SameKey(k, key); });
        if (it != seen.end()) {
            // A composed key leaves the seen list, so after its eviction it must again be asked
            // for twice before it is composed.
            seen.erase(it);
            return false;
        }
        // With 64 keys held, the oldest is forgotten to make space.
        if (seen.size() == SeenCapacity) {
            seen.pop_front();
        }
        seen.push_back(key);
        return true;
    }

    void MakeRoom(size_t wanted)
    {
        // Evicts from the least recently used end; since Find rejects any key over the budget, an
        // emptied list always leaves room.
        while (!composites.empty() && bytes + wanted > CImageCompositesUI::BudgetBytes) {
            bytes -= BytesOf(composites.back().key);
            composites.pop_back();
        }
    }

    void Erase(std::list<Composite>::iterator it)
    {
        bytes -= BytesOf(it->key);
        composites.erase(it);
    }
};

Store& ThreadStore()
{
    thread_local Store store;
    return store;
}

} // namespace

HDC CImageCompositesUI::Find(const UICompositeKey& key, HDC hCompatibleDC, const std::function<void(HDC)>& compose)
{
    // Null means the caller paints without the cache; keys with no bitmap, no area or more bytes
    // than the whole budget are never stored.
    if (key.hBitmap == nullptr || key.size.cx <= 0 || key.size.cy <= 0 || BytesOf(key) > BudgetBytes) {
        return nullptr;
    }
    Store& store = ThreadStore();
    const auto it = store.Find(key);
    if (it != store.composites.end()) {
        // splice moves the node without invalidating it, so it still points at the hit.
        store.composites.splice(store.composites.begin(), store.composites, it);
        return it->dib->DC();
    }
    if (store.FirstSight(key)) {
        return nullptr;
    }
    auto dib = std::make_unique<CDibSectionUI>();
    // Eviction happens before Create, so when Create fails the evicted entries stay gone and
    // nothing is added.
    store.MakeRoom(BytesOf(key));
    if (!dib->Create(key.size.cx, key.size.cy, hCompatibleDC)) {
        return nullptr;
    }
    // The callback draws into the new DC before the entry is counted and stored.
    compose(dib->DC());
    store.bytes += BytesOf(key);
    store.composites.push_front({key, std::move(dib)});
    return store.composites.front().dib->DC();
}

void CImageCompositesUI::ForgetBitmap(HBITMAP hBitmap)
{
    Store& store = ThreadStore();
    for (auto it = store.composites.begin(); it != store.composites.end();) {
        // The next iterator is taken first because Erase invalidates it.
        const auto next = std::next(it);
        if (it->key.hBitmap == hBitmap) {
            store.Erase(it);
        }
        it = next;
    }
    std::erase_if(store.seen, [&](const UICompositeKey& key) { return key.hBitmap == hBitmap; });
}

void CImageCompositesUI::ForgetAll()
{
    Store& store = ThreadStore();
    // Clearing the list destroys each DIB through its unique_ptr.
    store.composites.clear();
    store.seen.clear();
    store.bytes = 0;
}

size_t CImageCompositesUI::BytesHeld()
{
    return ThreadStore().bytes;
}

int CImageCompositesUI::Count()
{
    return static_cast<int>(ThreadStore().composites.size());
}

} // namespace Tarvo
