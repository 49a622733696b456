#pragma once

// The special-operations page of the annual return (boxes 103 to 117 of
// DEC_390): operations not taxed in the ordinary way and subsidies, one
// column of fifteen amount lines. Box 111, their total, is computed and
// always locked; the page is recalculated at load and stored without a
// warning question.

#include "pages/PaginaDeclaracion.h"

class F_OPERESP : public PaginaDeclaracion {
    Q_OBJECT
public:
    explicit F_OPERESP(QWidget* parent = nullptr);
};
