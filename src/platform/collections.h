/*
 * Wraps standard containers in an int-indexed interface. Indices are cast to size_t before a
 * checked at(), so a negative index becomes huge and throws std::out_of_range just like one past
 * the end. Arrays hold their elements by value and copy freely, while the owning list holds
 * unique_ptrs, so an object has one owner until it is detached or destroyed. Nothing here locks.
 */
#pragma once
// Value arrays, string maps and owned object lists with the framework's calls.
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/cstring.h"
#include "platform/wintypes.h"

template <typename T>
class CArray
{
public:
    int GetSize() const { return static_cast<int>(m_v.size()); }
    int GetCount() const { return GetSize(); }
    // -1 for an empty array, so a loop up to and including this bound runs zero times.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_v.empty(); }
    // A negative n counts as 0. Growing adds value-initialized elements (0 for numbers), shrinking
    // drops the tail.
    void SetSize(int n) { m_v.resize(static_cast<size_t>(std::max(n, 0))); }
    void RemoveAll() { m_v.clear(); }

    const T& GetAt(int i) const { return m_v.at(static_cast<size_t>(i)); }
    T& ElementAt(int i) { return m_v.at(static_cast<size_t>(i)); }
    void SetAt(int i, const T& v) { m_v.at(static_cast<size_t>(i)) = v; }
    // Grows the array when i is past its end.
    void SetAtGrow(int i, const T& v)
    {
        if (i < 0)
            throw std::out_of_range("CArray::SetAtGrow");
        // With 2 elements and i = 5 the size becomes 6; elements 2 to 4 keep their default value.
        if (i >= GetSize())
            SetSize(i + 1);
        m_v[static_cast<size_t>(i)] = v;
    }
    const T& operator[](int i) const { return GetAt(i); }
    T& operator[](int i) { return ElementAt(i); }

    int Add(const T& v) { m_v.push_back(v); return GetSize() - 1; }
    // Returns the index where the first appended element lands, which is the old size.
    int Append(const CArray& o) { int at = GetSize(); m_v.insert(m_v.end(), o.m_v.begin(), o.m_v.end()); return at; }
    void Copy(const CArray& o) { m_v = o.m_v; }
    void InsertAt(int i, const T& v, int count = 1)
    {
        if (i < 0 || count < 0)
            throw std::out_of_range("CArray::InsertAt");
        // An insert past the end first pads with default elements: size 2 and i = 5 gives three of
        // them, then v at index 5.
        if (i > GetSize())
            SetSize(i);
        m_v.insert(m_v.begin() + i, static_cast<size_t>(count), v);
    }
    void RemoveAt(int i, int count = 1)
    {
        // The range must lie wholly inside the array: with 5 elements, (3, 2) passes and (4, 2)
        // throws with nothing removed.
        if (i < 0 || count < 0 || i + count > GetSize())
            throw std::out_of_range("CArray::RemoveAt");
        m_v.erase(m_v.begin() + i, m_v.begin() + i + count);
    }

    auto begin() { return m_v.begin(); }
    auto end() { return m_v.end(); }
    auto begin() const { return m_v.begin(); }
    auto end() const { return m_v.end(); }
    std::vector<T>& vec() { return m_v; }
    const std::vector<T>& vec() const { return m_v; }

    friend bool operator==(const CArray& a, const CArray& b) { return a.m_v == b.m_v; }

private:
    std::vector<T> m_v;
};

using CStringArray = CArray<CString>;
using CWordArray = CArray<WORD>;
using CDWordArray = CArray<DWORD>;
using CByteArray = CArray<BYTE>;
using CUIntArray = CArray<UINT>;

// A list that owns its elements: removing or clearing deletes them, copying
// is not allowed (clone the elements explicitly instead).
template <typename T>
class COwnedList
{
public:
    COwnedList() = default;
    COwnedList(const COwnedList&) = delete;
    COwnedList& operator=(const COwnedList&) = delete;
    // Moving hands over the pointers, so the elements keep their addresses.
    COwnedList(COwnedList&&) noexcept = default;
    COwnedList& operator=(COwnedList&&) noexcept = default;

    int GetCount() const { return static_cast<int>(m_v.size()); }
    bool IsEmpty() const { return m_v.empty(); }
    T* GetAt(int i) const { return m_v.at(static_cast<size_t>(i)).get(); }
    // Null when empty, unlike RemoveHead, which throws.
    T* GetHead() const { return m_v.empty() ? nullptr : m_v.front().get(); }
    T* GetTail() const { return m_v.empty() ? nullptr : m_v.back().get(); }
    // Compares addresses, not contents; -1 when p is not in the list.
    int Find(const T* p) const
    {
        for (size_t i = 0; i < m_v.size(); ++i)
            if (m_v[i].get() == p)
                return static_cast<int>(i);
        return -1;
    }

    // The list takes ownership of p, which must therefore come from new and belong to no other
    // owner.
    void AddTail(T* p) { m_v.emplace_back(p); }
    void AddHead(T* p) { m_v.emplace(m_v.begin(), p); }
    // An out-of-range i is clamped: in a list of 3, i = 9 appends and i = -1 prepends.
    void InsertAt(int i, T* p) { m_v.emplace(m_v.begin() + std::clamp(i, 0, GetCount()), p); }
    // Hands an element back to the caller without deleting it.
    T* Detach(int i)
    {
        // release() leaves a null pointer in the slot, so the erase below deletes nothing.
        T* p = m_v.at(static_cast<size_t>(i)).release();
        m_v.erase(m_v.begin() + i);
        return p;
    }
    T* RemoveHead() { return Detach(0); }
    // On an empty list the index is -1, which at() rejects with std::out_of_range.
    T* RemoveTail() { return Detach(GetCount() - 1); }
    void DeleteAt(int i) { m_v.erase(m_v.begin() + i); }
    void DeleteAll() { m_v.clear(); }
    void Move(int from, int to)
    {
        auto p = std::move(m_v.at(static_cast<size_t>(from)));
        m_v.erase(m_v.begin() + from);
        // The target counts positions after the removal: Move(0, 2) on A B C D leaves B C D, then
        // gives B C A D.
        m_v.insert(m_v.begin() + std::clamp(to, 0, GetCount()), std::move(p));
    }

    // Iterates over const unique_ptrs: a loop can change the elements but not take them out of the
    // list.
    auto begin() const { return m_v.begin(); }
    auto end() const { return m_v.end(); }

private:
    std::vector<std::unique_ptr<T>> m_v;
};

// String map with the framework's calls. Iteration order is the key order.
class CMapStringToString
{
public:
    int GetCount() const { return static_cast<int>(m_map.size()); }
    bool IsEmpty() const { return m_map.empty(); }
    // Leaves value untouched when the key is missing, so a caller can preset a default.
    bool Lookup(const CString& key, CString& value) const
    {
        auto it = m_map.find(key);
        if (it == m_map.end())
            return false;
        value = it->second;
        return true;
    }
    void SetAt(const CString& key, const CString& value) { m_map[key] = value; }
    // Adds an empty string under a missing key; use Lookup to test without inserting.
    CString& operator[](const CString& key) { return m_map[key]; }
    bool RemoveKey(const CString& key) { return m_map.erase(key) > 0; }
    void RemoveAll() { m_map.clear(); }
    auto begin() const { return m_map.begin(); }
    auto end() const { return m_map.end(); }

private:
    std::map<CString, CString> m_map;
};
