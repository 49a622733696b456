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
    return result;
}
