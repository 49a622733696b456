#pragma once

#include "CaselessKey.h"
#include "Value.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// Ordered items, positions counted from 1, each with an optional unique text
// key compared without regard to case. A second item under a key already
// present, a missing key and a position out of range throw RuntimeError.
class Collection : public SharedObject {
public:
    Collection() = default;
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    // Appends; with before > 0 inserts in front of that position.
    void add(const Value& value, const QString& key = QString(), int before = 0);
    // Appends under a key not yet present and answers true; a key already
    // present leaves the collection as it was and answers false.
    bool addIfAbsent(const Value& value, const QString& key);
    // Room for n items, so that filling the collection allocates once.
    void reserve(int n);
    bool contains(const QString& key) const;
    const Value& item(int position) const;
    const Value& item(const QString& key) const;
    const Value* find(const QString& key) const; // nullptr when missing
    QString keyAt(int position) const;           // "" when the item has no key
    int positionOf(const QString& key) const;    // 0 when missing
    // Replaces the value under a key, keeping its position; adds it when missing.
    void set(const QString& key, const Value& value);
    void setAt(int position, const Value& value);
    void remove(int position);
    void remove(const QString& key);
    void clear();

    // Convenience reads of keyed items.
    QString text(const QString& key) const { return item(key).toText(); }
    template <class T> std::shared_ptr<T> object(const QString& key) const { return item(key).as<T>(); }
    template <class T> std::shared_ptr<T> objectAt(int position) const { return item(position).as<T>(); }

    // Independent copy of the items; held objects are shared, not copied.
    void copyItemsTo(Collection& target) const;

    // Iteration in order.
    struct Entry {
        QString key;
        Value value;
    };
    using const_iterator = std::vector<std::shared_ptr<Entry>>::const_iterator;
    class Range {
    public:
        explicit Range(const std::vector<std::shared_ptr<Entry>>& v) : m_v(v) {}
        auto begin() const { return m_v.begin(); }
        auto end() const { return m_v.end(); }

    private:
        const std::vector<std::shared_ptr<Entry>>& m_v;
    };
    Range entries() const { return Range(m_items); }

private:
    static CaselessKey fold(const QString& key) { return CaselessKey(key); }
    int checkedIndex(int position) const;
    void reindexFrom(int index);

    std::vector<std::shared_ptr<Entry>> m_items;
    QHash<CaselessKey, int> m_index; // key without regard to case -> 0-based index
};

using CollectionPtr = std::shared_ptr<Collection>;
