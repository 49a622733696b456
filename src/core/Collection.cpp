/*
 * Keeps the items in a vector of shared entries and, beside it, a hash from each case-folded key
 * to that item's 0-based index. Every change that shifts items files the keys again from the first
 * shifted item on, so the two stay in step. Positions from callers are 1-based and go through
 * checkedIndex; keyless items live in the vector only.
 */
#include "Collection.h"

#include "RuntimeError.h"

namespace {
[[noreturn]] void badArgument() {
    throw RuntimeError(QStringLiteral("El argumento o la llamada al procedimiento no son válidos"), 5);
}
} // namespace

// Valid positions run from 1 to count(): with three items, 3 gives index 2, while 0 or 4 throw,
// and an empty collection accepts none.
int Collection::checkedIndex(int position) const {
    if (position < 1 || position > count()) badArgument();
    return position - 1;
}

// After an insert or erase at index, every later item has moved by one, so each key is filed again
// at its new index; keyless items are skipped.
void Collection::reindexFrom(int index) {
    for (int i = index; i < count(); ++i)
        if (!m_items[i]->key.isEmpty()) m_index[fold(m_items[i]->key)] = i;
}

[[noreturn]] static void duplicateKey() {
    throw RuntimeError(QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"), 457);
}

void Collection::add(const Value& value, const QString& key, int before) {
    // The key is checked before the position, and both before inserting, so either failure leaves
    // the collection unchanged; reindexFrom then also files the new item's own key.
    if (before > 0) {
        if (!key.isEmpty() && m_index.contains(fold(key))) duplicateKey();
        int index = checkedIndex(before);
        m_items.insert(m_items.begin() + index, std::make_shared<Entry>(Entry{key, value}));
        reindexFrom(index);
        return;
    }
    if (key.isEmpty()) {
        m_items.push_back(std::make_shared<Entry>(Entry{key, value}));
        return;
    }
    if (!addIfAbsent(value, key)) duplicateKey();
}

bool Collection::addIfAbsent(const Value& value, const QString& key) {
    if (key.isEmpty()) badArgument();
    // One look-up both finds a key already present and files the new one.
    const qsizetype antes = m_index.size();
    // operator[] inserts a placeholder when the key is new, so a grown hash means it was absent;
    // the new item's index is the count before the push.
    int& slot = m_index[fold(key)];
    if (m_index.size() == antes) return false;
    slot = count();
    try {
        m_items.push_back(std::make_shared<Entry>(Entry{key, value}));
    } catch (...) {
        m_index.remove(fold(key));
        throw;
    }
    return true;
}

void Collection::reserve(int n) {
    m_items.reserve(static_cast<std::size_t>(n));
    m_index.reserve(n);
}

bool Collection::contains(const QString& key) const {
    return m_index.contains(fold(key));
}

const Value* Collection::find(const QString& key) const {
    auto it = m_index.constFind(fold(key));
    return it == m_index.cend() ? nullptr : &m_items[*it]->value;
}

const Value& Collection::item(int position) const {
    return m_items[checkedIndex(position)]->value;
}

const Value& Collection::item(const QString& key) const {
    if (const Value* v = find(key)) return *v;
    badArgument();
}

QString Collection::keyAt(int position) const {
    return m_items[checkedIndex(position)]->key;
}

int Collection::positionOf(const QString& key) const {
    auto it = m_index.constFind(fold(key));
    return it == m_index.cend() ? 0 : *it + 1;
}

void Collection::set(const QString& key, const Value& value) {
    auto it = m_index.constFind(fold(key));
    if (it == m_index.cend())
        add(value, key);
    else
        m_items[*it]->value = value;
}

void Collection::setAt(int position, const Value& value) {
    m_items[checkedIndex(position)]->value = value;
}

void Collection::remove(int position) {
    int index = checkedIndex(position);
    if (!m_items[index]->key.isEmpty()) m_index.remove(fold(m_items[index]->key));
    m_items.erase(m_items.begin() + index);
    reindexFrom(index);
}

void Collection::remove(const QString& key) {
    int position = positionOf(key);
    if (position == 0) badArgument();
    remove(position);
}

void Collection::clear() {
    m_items.clear();
    m_index.clear();
}

void Collection::copyItemsTo(Collection& target) const {
    if (target.isEmpty()) {
        // Into an empty collection the keys land at the same positions, so
        // the index is shared as it stands rather than built again.
        target.m_items.reserve(m_items.size());
        for (const auto& e : m_items)
            target.m_items.push_back(std::make_shared<Entry>(*e));
        target.m_index = m_index;
        return;
    }
    // Here each item goes through add, so a key the target already holds throws, and the items
    // before it stay added.
    for (const auto& e : m_items)
        target.add(e->value, e->key);
}
