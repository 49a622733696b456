#pragma once

#include "Collection.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

// A data object: the field values of one object, keyed by field name, in
// field order. It is created and filled by the data-object component.
class DataObject : public Collection {
public:
    explicit DataObject(const QString& name = QString()) : m_name(name) {}
    const QString& name() const { return m_name; }

    // Independent copy of the fields.
    std::shared_ptr<DataObject> copy() const;

    const Value& field(const QString& fieldName) const { return item(fieldName); }
    void setField(const QString& fieldName, const Value& value) { set(fieldName, value); }
    QStringList fieldNames() const;

private:
    QString m_name;
};
using DataObjectPtr = std::shared_ptr<DataObject>;

// The ordered rows of one object (pro-rata lines, invoice series, grid rows).
using DataRows = std::vector<DataObjectPtr>;

// A data set: data objects keyed by object name, and beside them ordered
// rows of objects, also keyed by object name (compared without regard to
// case). Passing a data set passes the same set; copy() is the only way to
// an independent one.
class DataSet : public Collection {
public:
    DataSet() = default;
    static std::shared_ptr<DataSet> create() { return std::make_shared<DataSet>(); }

    void addObject(const DataObjectPtr& object, const QString& key = QString());
    DataObjectPtr object(const QString& name) const { return Collection::object<DataObject>(name); }
    bool hasObject(const QString& name) const { return contains(name); }
    // The rows of an object, in order; none when the set holds no rows of it.
    const DataRows& rows(const QString& name) const;
    // The same rows for changing them (an empty list is made on first use).
    DataRows& rows(const QString& name);
    // Whether the set holds rows of that object, none among them or some.
    bool hasRows(const QString& name) const;
    // Deep copy: every data object and every row is copied too.
    std::shared_ptr<DataSet> copy() const;
    // Makes this set hold again what the earlier copy saved holds. An object
    // both hold stays the same object with the saved fields, so that whoever
    // holds it sees them.
    void restoreFrom(const DataSet& saved);

private:
    QHash<CaselessKey, DataRows> m_rows; // object name without regard to case -> rows
};
using DataSetPtr = std::shared_ptr<DataSet>;
