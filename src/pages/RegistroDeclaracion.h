#pragma once

// The return's record as a page uses it. The return record class
// implements it; pages and tests see only this.

#include "core/DataSet.h"

#include <QString>
#include <memory>

// The return's record as a page uses it: its model, and the store of the
// whole return. The store tells the user of its own failures.
class RegistroDeclaracion {
public:
    virtual ~RegistroDeclaracion() = default;
    virtual QString strModelo() const = 0;
    virtual bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) = 0;
};
using RegistroDeclaracionPtr = std::shared_ptr<RegistroDeclaracion>;
