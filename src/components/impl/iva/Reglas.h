#pragma once

#include "components/GestorObjetos.h"
#include "components/ValidadorNif.h"
#include "core/Currency.h"
#include "core/DataSet.h"
#include "core/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CatalogoIVA;

// What the rules of a screen reach besides the data set: the data-object
// component, the catalogues and reference lists, and the NIF checker.
struct EntornoReglas {
    const GestorObjetos* objetos = nullptr;
    const CatalogoIVA* catalogo = nullptr;
    std::function<std::unique_ptr<ValidadorNif>()> fabricaNif;
    bool booModelo310 = true; // model 310 is offered
};

// The view a rule has of one data set. Reads go through the data-object
// component, so a field that the dictionary does not define is an error.
class ContextoReglas {
public:
    ContextoReglas(const DataSet& datos, const EntornoReglas& entorno) : m_datos(datos), m_entorno(entorno) {}

    bool hayObjeto(const QString& objeto) const { return m_datos.hasObject(objeto); }
    Value valor(const QString& objeto, const QString& campo) const;
    // The value as text, blanks trimmed.
    QString texto(const QString& objeto, const QString& campo) const;
    // A flag field: True when it holds "S".
    bool marca(const QString& objeto, const QString& campo) const;
    int entero(const QString& objeto, const QString& campo) const;
    Currency importe(const QString& objeto, const QString& campo) const;

    const CatalogoIVA& catalogo() const;
    bool booModelo310() const { return m_entorno.booModelo310; }
    // The NIF checker's verdict on a number (normalised first).
    bool booNifValido(const QString& nif) const;

private:
    const DataSet& m_datos;
    const EntornoReglas& m_entorno;
};

// A computed field: its target, the fields its formula reads ("OBJETO.CAMPO")
// and the formula. A formula that gives no value leaves the field as it is.
struct ReglaCalculo {
    QString strObjeto;
    QString strCampo;
    QStringList entradas;
    std::function<std::optional<Value>(const ContextoReglas&)> formula;
};

// A validation: the error code, the object and field it is about, whether it
// blocks or only warns, and the condition under which it is found. textos,
// when set, gives the texts that replace "%1" to "%3" of the error's text.
struct ReglaValidacion {
    enum Gravedad { Bloqueante, Aviso };
    int lngCodigo = 0;
    QString strObjeto;
    QString strCampo;
    Gravedad gravedad = Bloqueante;
    std::function<bool(const ContextoReglas&)> incumple;
    std::function<QStringList(const ContextoReglas&)> textos;
};

// One screen's rules, run in the order declared.
struct ModuloPantalla {
    QString strPantalla;
    std::vector<ReglaCalculo> calculos;
    std::vector<ReglaValidacion> validaciones;
};

// The screens that have rules, by screen name.
class RegistroPantallas {
public:
    // A second module for a screen already registered is an error.
    void registrar(ModuloPantalla modulo);
    const ModuloPantalla* buscar(const QString& pantalla) const;
    QStringList pantallas() const;

private:
    std::vector<ModuloPantalla> m_modulos;
};

// The tax rates of the years 2005 to 2007, in per cent.
namespace TiposIVA {
inline const Currency General = Currency::fromUnits(16);
inline const Currency Reducido = Currency::fromUnits(7);
inline const Currency SuperReducido = Currency::fromUnits(4);
// Equivalence surcharge.
inline const Currency RecargoGeneral = Currency::fromUnits(4);
inline const Currency RecargoReducido = Currency::fromUnits(1);
inline const Currency RecargoSuperReducido = Currency::fromPlainText(QStringLiteral("0.5"));
inline const Currency RecargoTabaco = Currency::fromPlainText(QStringLiteral("1.75"));
} // namespace TiposIVA

// Helpers shared by the screen modules.
namespace ReglasComunes {
// The quota of a base at a rate in per cent, rounded once, half away from
// zero, to two decimals.
Currency cuota(Currency base, Currency tipoPorCiento);
// Blanks trimmed and "0" put behind a shorter text up to five characters, as
// the declarant screen leaves an epigraph ("" stays "").
QString epigrafeCinco(const QString& epigrafe);
// True when the text is all digits and has that length.
bool booDigitos(const QString& texto, int longitud);
} // namespace ReglasComunes
