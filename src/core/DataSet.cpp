/*
 * Copies and restores data sets: top-level DataObjects are copied field by field and rows row by
 * row, while other values go across as Value copies.
 */
#include "DataSet.h"

DataObjectPtr DataObject::copy() const {
    auto result = std::make_shared<DataObject>(m_name);
    copyItemsTo(*result);
    return result;
}

QStringList DataObject::fieldNames() const {
    QStringList names;
    for (const auto& e : entries())
        names << e->key;
    return names;
}

void DataSet::addObject(const DataObjectPtr& object, const QString& key) {
    add(Value(object), key.isEmpty() ? object->name() : key);
}

std::shared_ptr<DataSet> DataSet::copy() const {
    auto result = create();
    for (const auto& e : entries()) {
        if (auto obj =
                e->value.isObject() ? std::dynamic_pointer_cast<DataObject>(e->value.toObject()) : nullptr)
            result->add(Value(obj->copy()), e->key);
        else
            result->add(e->value, e->key);
    }
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        // operator[] creates the list even when the source's is empty, so hasRows answers the same
        // on the copy.
        DataRows& copia = result->m_rows[it.key()];
        for (const DataObjectPtr& fila : it.value())
            copia.push_back(fila->copy());
    }
    return result;
}

void DataSet::restoreFrom(const DataSet& saved) {
    // Objects are kept by name.
    for (int i = count(); i >= 1; --i)
        if (!keyAt(i).isEmpty() && !saved.contains(keyAt(i))) remove(i);
    for (const auto& e : saved.entries()) {
        if (e->key.isEmpty()) continue;
        auto kept =
            e->value.isObject() ? std::dynamic_pointer_cast<DataObject>(e->value.toObject()) : nullptr;
        const Value* own = find(e->key);
        auto live =
            kept && own && own->isObject() ? std::dynamic_pointer_cast<DataObject>(own->toObject()) : nullptr;
        // An object both sides hold is refilled in place, cleared first so its fields end up in
        // the saved order; anything else is replaced or appended through set.
        if (live) {
            live->clear();
            kept->copyItemsTo(*live);
        } else {
            set(e->key, kept ? Value(kept->copy()) : e->value);
        }
    }
    // The rows become fresh copies, so they hold DataObjects of their own rather than saved's.
    m_rows.clear();
    for (auto it = saved.m_rows.cbegin(); it != saved.m_rows.cend(); ++it) {
        DataRows& copia = m_rows[it.key()];
        for (const DataObjectPtr& fila : it.value())
            copia.push_back(fila->copy());
    }
}

const DataRows& DataSet::rows(const QString& name) const {
    // A static empty list lets the lookup return a reference without adding an entry.
    static const DataRows kNone;
    auto it = m_rows.constFind(CaselessKey(name));
    return it == m_rows.constEnd() ? kNone : it.value();
}

DataRows& DataSet::rows(const QString& name) {
    return m_rows[CaselessKey(name)];
}

bool DataSet::hasRows(const QString& name) const {
    return m_rows.contains(CaselessKey(name));
}
