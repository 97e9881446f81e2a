/*
 * Chained hash map: keys hash to a bucket, and each bucket is a singly linked list of Items.
 * FindLink returns the link that points at a match, so Find, Remove and Set can unlink or relink
 * in place. Items own copies of their keys but not their data.
 */
#include "UINameMap.h"

#include <cwchar>
#include <new>

namespace Tarvo {

CUINameMap::CUINameMap(int nBuckets)
{
    Resize(nBuckets);
}

CUINameMap::~CUINameMap()
{
    FreeItems();
}

unsigned int CUINameMap::HashKey(const wchar_t* key)
{
    unsigned int h = 0;
    // Hashes from the last character back: L"ab" gives 98, then 98*33+97 = 3331, which falls in
    // bucket 3331 % 83 = 11 with the default count.
    for (size_t i = wcslen(key); i > 0; --i) {
        h = h * 33u + static_cast<unsigned int>(key[i - 1]);
    }
    return h;
}

int CUINameMap::BucketOf(const wchar_t* key) const
{
    return static_cast<int>(HashKey(key) % static_cast<unsigned int>(m_nBuckets));
}

void CUINameMap::FreeItems()
{
    for (int i = 0; i < m_nBuckets; ++i) {
        while (Item* pItem = m_aBuckets[i]) {
            m_aBuckets[i] = pItem->pNext;
            delete pItem;
        }
    }
    m_nCount = 0;
}

void CUINameMap::RemoveAll()
{
    FreeItems();
}

bool CUINameMap::Resize(int nBuckets)
{
    if (nBuckets < 1) {
        nBuckets = 1;
    }
    // The trailing () zeroes the new heads; if allocation fails, the old table is kept unchanged.
    std::unique_ptr<Item*[]> aNew(new (std::nothrow) Item*[static_cast<size_t>(nBuckets)]());
    if (!aNew) {
        return false;
    }
    Item** aOld = m_aBuckets.get();
    int nOld = m_nBuckets;
    // keepOld frees the old array only on return, after every item has been moved out through
    // aOld.
    std::unique_ptr<Item*[]> keepOld = std::move(m_aBuckets);
    m_aBuckets = std::move(aNew);
    m_nBuckets = nBuckets;
    for (int i = 0; i < nOld; ++i) {
        while (Item* pItem = aOld[i]) {
            aOld[i] = pItem->pNext;
            Item*& head = m_aBuckets[BucketOf(pItem->key)];
            // Each item is pushed to the front of its new bucket, so items that share a bucket end
            // up in reverse order.
            pItem->pNext = head;
            head = pItem;
        }
    }
    return true;
}

CUINameMap::Item** CUINameMap::FindLink(const wchar_t* key) const
{
    if (key == nullptr || m_nBuckets == 0) {
        return nullptr;
    }
    for (Item** ppLink = &m_aBuckets[BucketOf(key)]; *ppLink != nullptr; ppLink = &(*ppLink)->pNext) {
        if ((*ppLink)->key == key) {
            return ppLink;
        }
    }
    return nullptr;
}

void* CUINameMap::Find(const wchar_t* key, bool bOptimize) const
{
    Item** ppLink = FindLink(key);
    if (ppLink == nullptr) {
        return nullptr;
    }
    Item* pItem = *ppLink;
    Item*& head = m_aBuckets[BucketOf(key)];
    // Unlinks the found item and pushes it to the bucket's front. The method is const yet reorders
    // the chain, since only the array pointer is const.
    if (bOptimize && pItem != head) {
        *ppLink = pItem->pNext;
        pItem->pNext = head;
        head = pItem;
    }
    return pItem->pData;
}

bool CUINameMap::Insert(const wchar_t* key, void* pData)
{
    if (key == nullptr || m_nBuckets == 0 || FindLink(key) != nullptr) {
        return false;
    }
    Item* pItem = new (std::nothrow) Item{CUIString(key), pData, nullptr};
    // A key copy shorter than the input means its allocation failed, so the item is discarded.
    if (pItem == nullptr || pItem->key.GetLength() != static_cast<int>(wcslen(key))) {
        delete pItem;
        return false;
    }
    Item*& head = m_aBuckets[BucketOf(key)];
    pItem->pNext = head;
    head = pItem;
    ++m_nCount;
    return true;
}

void* CUINameMap::Set(const wchar_t* key, void* pData)
{
    if (Item** ppLink = FindLink(key)) {
        void* pOld = (*ppLink)->pData;
        (*ppLink)->pData = pData;
        return pOld;
    }
    // A null return therefore means either a new key or a failed insert.
    Insert(key, pData);
    return nullptr;
}

bool CUINameMap::Remove(const wchar_t* key)
{
    Item** ppLink = FindLink(key);
    if (ppLink == nullptr) {
        return false;
    }
    Item* pItem = *ppLink;
    *ppLink = pItem->pNext;
    delete pItem;
    --m_nCount;
    return true;
}

const wchar_t* CUINameMap::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount) {
        return nullptr;
    }
    for (int i = 0; i < m_nBuckets; ++i) {
        for (const Item* pItem = m_aBuckets[i]; pItem != nullptr; pItem = pItem->pNext) {
            // Walks every item up to nIndex, so a loop over all indexes is quadratic; a Find with
            // bOptimize between calls can change the order.
            if (nIndex-- == 0) {
                return pItem->key;
            }
        }
    }
    return nullptr;
}

} // namespace Tarvo
