#pragma once

// A totals page of a simplified-regime return, one type for the totals of
// both models: amount lines whose computed boxes are locked for the life of
// the page, recalculated at every opening so that they follow the pages
// before it, and an optional help line. A configuration names the screen,
// the object, the lines, the locked fields and the buttons.

#include "pages/PaginaDeclaracion.h"

#include <map>
#include <utility>

struct DefinicionTotales {
    const char* pantalla;
    const char* objeto;
    std::vector<Diseno::LineaCasilla> lineas;
    std::vector<int> barra;
    std::map<int, DataScreen::Rol> botones;
    std::vector<const char*> bloqueados; // in this order
    std::vector<const char*> lineaAyuda; // fields whose focus shows the help line
};

class PaginaTotales : public PaginaDeclaracion {
    Q_OBJECT
protected:
    PaginaTotales(const DefinicionTotales& d, QWidget* parent);
};
