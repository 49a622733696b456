/*
 * Registers each general-regime page in the page registry under its screen name, with a factory
 * that creates a new page on the given parent widget.
 */
#include "RegistroPaginasGenerales.h"

#include "F_DEDU.h"
#include "F_DEVEN.h"
#include "F_LIBFAC.h"
#include "F_OPERESP.h"
#include "F_REGU1.h"
#include "F_REGU2.h"
#include "F_REGU3.h"
#include "F_RESUL1.h"
#include "F_RESUL2.h"
#include "F_RESUL3.h"

#include "forms/ServiciosPaginas.h"

// No page is built here. Each factory runs only when the registry calls it and returns a fresh
// page each time. When a parent is given, that parent owns the page under Qt's rules.
void RegistrarPaginasGenerales() {
    ServiciosPaginas& s = serviciosPaginas();
    s.registrar(QStringLiteral("F_DEVEN"), [](QWidget* parent) { return new F_DEVEN(parent); });
    s.registrar(QStringLiteral("F_DEDU"), [](QWidget* parent) { return new F_DEDU(parent); });
    s.registrar(QStringLiteral("F_REGU1"), [](QWidget* parent) { return new F_REGU1(parent); });
    s.registrar(QStringLiteral("F_REGU2"), [](QWidget* parent) { return new F_REGU2(parent); });
    s.registrar(QStringLiteral("F_REGU3"), [](QWidget* parent) { return new F_REGU3(parent); });
    s.registrar(QStringLiteral("F_RESUL1"), [](QWidget* parent) { return new F_RESUL1(parent); });
    s.registrar(QStringLiteral("F_RESUL2"), [](QWidget* parent) { return new F_RESUL2(parent); });
    s.registrar(QStringLiteral("F_RESUL3"), [](QWidget* parent) { return new F_RESUL3(parent); });
    s.registrar(QStringLiteral("F_OPERESP"), [](QWidget* parent) { return new F_OPERESP(parent); });
    s.registrar(QStringLiteral("F_LIBFAC"), [](QWidget* parent) { return new F_LIBFAC(parent); });
}
