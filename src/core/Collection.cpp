#include "Collection.h"

#include "RuntimeError.h"

namespace {
[[noreturn]] void badArgument() {
    throw RuntimeError(QStringLiteral("El argumento o la llamada al procedimiento no son válidos"), 5);
}
} // namespace

int Collection::checkedIndex(int position) const {
    if (position < 1 || position > count()) badArgument();
    return position - 1;
}

void Collection::reindexFrom(int index) {
    for (int i = index; i < count(); ++i)
        if (!m_items[i]->key.isEmpty()) m_index[fold(m_items[i]->key)] = i;
}

void Collection::add(const Value& value, const QString& key, int before) {
    if (!key.isEmpty() && m_index.contains(fold(key)))
        throw RuntimeError(QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"),
                           457);
    auto entry = std::make_shared<Entry>(Entry{key, value});
    if (before > 0) {
        int index = checkedIndex(before);
        m_items.insert(m_items.begin() + index, entry);
        reindexFrom(index);
    } else {
        m_items.push_back(entry);
        if (!key.isEmpty()) m_index.insert(fold(key), count() - 1);
    }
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
    for (const auto& e : m_items)
        target.add(e->value, e->key);
}
