#pragma once

// A trial of the annual return's special-operations page (boxes 103 to 117
// of DEC_390) on the page frame: fifteen amount lines, the total locked, a
// recalculation at load, no warning question. It lives with the tests until
// the tax component has the rules of its screen.

#include "pages/PaginaDeclaracion.h"

class F_OPERESP : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_OPERESP(const QString& strPantalla = QStringLiteral("F_OPERESP"), QWidget* parent = nullptr);
};
