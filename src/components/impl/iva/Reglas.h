#pragma once

#include "components/GestorObjetos.h"
#include "components/ValidadorNif.h"
#include "core/Currency.h"
#include "core/DataSet.h"
#include "core/Value.h"

#include <QHash>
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
    // The rows handed to a validation (the pro-rata rows), by object name in
    // upper case; they take the place of the data set's rows of that object.
    const QHash<QString, DataRows>* filas = nullptr;
};

// A data object's field that a rule reads or writes, written "OBJETO.CAMPO".
QString nombreCampo(const QString& objeto, const QString& campo);
// The rows of an object as a rule input, written "OBJETO[]".
QString nombreFilas(const QString& objeto);

// A screen's rules moved to another object: every field of strOrigen that is
// not one of camposFijos is read and written in strDestino instead.
struct Reubicacion {
    QString strOrigen;
    QString strDestino;
    QStringList camposFijos;
};

// The view a rule has of one data set. Reads go through the data-object
// component, so a field that the dictionary does not define is an error.
//
// The engine hands each rule a view restricted to the fields it declares
// (its inputs, "OBJETO.CAMPO"): reading any other field is an error, so a
// rule cannot depend on a field that the order of the screen's rules does not
// account for. Rules made by the constructors of namespace Regla read their
// inputs by position, which keeps them right when the screen is moved to
// another object (reubicar).
class ContextoReglas {
public:
    // A view of every field (the engine's own reads).
    ContextoReglas(const DataSet& datos, const EntornoReglas& entorno) : m_datos(datos), m_entorno(entorno) {}
    // A view of the declared fields only; reubicaciones translate the names
    // that a rule written for another object reads.
    ContextoReglas(const DataSet& datos, const EntornoReglas& entorno, QStringList entradas,
                   const std::vector<Reubicacion>* reubicaciones, QString regla);

    bool hayObjeto(const QString& objeto) const;
    Value valor(const QString& objeto, const QString& campo) const;
    // The value as text, blanks trimmed.
    QString texto(const QString& objeto, const QString& campo) const;
    // A flag field: True when it holds "S".
    bool marca(const QString& objeto, const QString& campo) const;
    int entero(const QString& objeto, const QString& campo) const;
    // An amount, exact; a blank field is 0.
    Currency importe(const QString& objeto, const QString& campo) const;

    // The declared inputs by position (from 0).
    int numeroEntradas() const { return static_cast<int>(m_entradas.size()); }
    Value valor(int entrada) const;
    QString texto(int entrada) const;
    bool marca(int entrada) const;
    Currency importe(int entrada) const;
    // The view of cuantas inputs from desde on, as the inputs of a rule
    // nested in this one see them.
    ContextoReglas tramo(int desde, int cuantas) const;

    // The rows of an object, declared "OBJETO[]": those handed to the
    // validation when it got rows of that object, otherwise the data set's.
    const DataRows& filas(const QString& objeto) const;
    // A field of one of those rows (its object is the row's own).
    Value valor(const DataObject& fila, const QString& campo) const;
    QString texto(const DataObject& fila, const QString& campo) const;
    Currency importe(const DataObject& fila, const QString& campo) const;

    const CatalogoIVA& catalogo() const;
    bool booModelo310() const { return m_entorno.booModelo310; }
    // The NIF checker's verdict on a number (normalised first).
    bool booNifValido(const QString& nif) const;

private:
    std::pair<QString, QString> campoDeclarado(const QString& objeto, const QString& campo) const;
    QString objetoReubicado(const QString& objeto) const;
    const QString& entrada(int i) const;

    const DataSet& m_datos;
    const EntornoReglas& m_entorno;
    bool m_restringido = false;
    QStringList m_entradas;
    const std::vector<Reubicacion>* m_reubicaciones = nullptr;
    QString m_regla; // the rule, for the error of an undeclared read
};

// A computed field: its target, the fields its formula reads ("OBJETO.CAMPO")
// and the formula. A formula that gives no value leaves the field as it is.
// signo: what the constructor knows of the sign of what the formula gives:
// anything; never below zero (a figure of the reference tables, a fixed
// rate not below zero); or below zero only where an input is (a sum).
struct ReglaCalculo {
    enum class Signo { Cualquiera, NoNegativo, ComoEntradas };
    QString strObjeto;
    QString strCampo;
    QStringList entradas;
    std::function<std::optional<Value>(const ContextoReglas&)> formula;
    Signo signo = Signo::Cualquiera;
};

// A validation: the error code, the object and field it is about, whether it
// blocks or only warns, and the condition under which it is found. textos,
// when set, gives the texts that replace "%1" to "%3" of the error's text.
// entradas: the fields the condition and the texts read besides the
// validation's own field.
struct ReglaValidacion {
    enum Gravedad { Bloqueante, Aviso };
    int lngCodigo = 0;
    QString strObjeto;
    QString strCampo;
    Gravedad gravedad = Bloqueante;
    std::function<bool(const ContextoReglas&)> incumple;
    std::function<QStringList(const ContextoReglas&)> textos;
    QStringList entradas;
};

// One screen's rules, run in the order declared.
struct ModuloPantalla {
    QString strPantalla;
    std::vector<ReglaCalculo> calculos;
    std::vector<ReglaValidacion> validaciones;
    // Set by reubicar: the objects the rules were written for and the ones they run on.
    std::vector<Reubicacion> reubicaciones;
};

// The same screen's rules under another screen name and on another object
// (the annual variant of a page: "F_DEVEN" on "DECLARACION" becomes
// "F_DEVEN_390" on "DEC_390"). camposFijos stay in strOrigen.
ModuloPantalla reubicar(ModuloPantalla modulo, const QString& strPantalla, const QString& strOrigen,
                        const QString& strDestino, const QStringList& camposFijos = {});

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
// The percentage of a pro-rata line: the deductible amount's share of the
// total in per cent, exact to thousandths, rounded half away from zero; 0
// for a total of 0 and a deductible amount of 0. None when the deductible
// amount is no share of the total: above it, or below zero (amounts below
// zero count as their opposites when the total is below zero).
std::optional<Currency> porcentajeProrrata(Currency total, Currency deducible);
// Blanks trimmed and "0" put behind a shorter text up to five characters, as
// the declarant screen leaves an epigraph ("" stays "").
QString epigrafeCinco(const QString& epigrafe);
// True when the text is all digits and has that length.
bool booDigitos(const QString& texto, int longitud);
} // namespace ReglasComunes

// Rule constructors: each gives a rule whose inputs are declared by
// construction. Fields are named "OBJETO.CAMPO", the rows of an object
// "OBJETO[]". Sums, differences, copies and limits are exact; only a quota
// and a percentage round, once, half away from zero to cents.
namespace Regla {
using Formula = std::function<std::optional<Value>(const ContextoReglas&)>;
using Gravedad = ReglaValidacion::Gravedad;

// destino = what formula gives from the inputs entradas, which it reads by
// position or by name; a formula that gives nothing keeps the target's value.
ReglaCalculo calculo(const QString& destino, const QStringList& entradas, Formula formula);
// destino = a figure of the year's reference tables (a percentage, an
// index) that formula looks up from the inputs entradas, 0 where they hold
// none: never below zero, as the tables hold none (a figure below zero is
// an error).
ReglaCalculo deTablas(const QString& destino, const QStringList& entradas, Formula formula);
// destino = a fixed amount (a tax rate).
ReglaCalculo fijo(const QString& destino, Currency valor);
// The fields of a numbered series, patron holding "%1" for the number:
// serie("DEC_310.INGR_EPI_%1", 1, 6) is INGR_EPI_1 to INGR_EPI_6, in order.
QStringList serie(const QString& patron, int desde, int hasta);
// The fields of a series named by their suffixes, in the order given:
// serie("DEC_390.POR_%1", {"COM", "SUR"}) is POR_COM and POR_SUR.
QStringList serie(const QString& patron, const QStringList& sufijos);

// destino = the quota of base at a fixed rate in per cent.
ReglaCalculo cuota(const QString& destino, const QString& base, Currency tipoPorCiento);
// destino = the quota of the sum of the fields sumandos at a fixed rate in
// per cent (the sum is exact; the quota rounds once).
ReglaCalculo cuotaDeSuma(const QString& destino, const QStringList& sumandos, Currency tipoPorCiento);
// destino = base x the per cent held in the field porCiento.
ReglaCalculo porcentaje(const QString& destino, const QString& base, const QString& porCiento);
// destino = the sum of the fields.
ReglaCalculo suma(const QString& destino, const QStringList& sumandos);
// destino = minuendo - sustraendo.
ReglaCalculo diferencia(const QString& destino, const QString& minuendo, const QString& sustraendo);
// destino = origen, whatever its kind.
ReglaCalculo copia(const QString& destino, const QString& origen);
// destino = origen held between minimo and maximo.
ReglaCalculo limite(const QString& destino, const QString& origen, std::optional<Currency> minimo,
                    std::optional<Currency> maximo);
// destino = origen, at most the amount of the field maximo.
ReglaCalculo limiteCampo(const QString& destino, const QString& origen, const QString& maximo);
// When the flag field marca holds "S" the rule siMarca runs, otherwise
// siNoMarca; a branch left out keeps the target's value. The branches give
// the same target; at least one is given.
ReglaCalculo condicional(const QString& marca, std::optional<ReglaCalculo> siMarca,
                         std::optional<ReglaCalculo> siNoMarca = std::nullopt);
// The rule runs when the text of the field campo (blanks trimmed) is one of
// valores ("" included when listed); otherwise its target keeps its value.
ReglaCalculo siValor(const QString& campo, const QStringList& valores, ReglaCalculo regla);
// The rule runs when the amount of the field campo is above zero; otherwise
// its target gets siNo, or keeps its value when siNo is not given.
ReglaCalculo siPositivo(const QString& campo, ReglaCalculo regla,
                        std::optional<Currency> siNo = std::nullopt);
// destino = how far the amount of origen lies below zero (0 when it does not).
ReglaCalculo negativo(const QString& destino, const QString& origen);
// destino = the value given for the one flag of the list that holds "S"; the
// target keeps its value when none or several hold it.
ReglaCalculo segunMarca(const QString& destino, const std::vector<std::pair<QString, Value>>& opciones);
// When every field of campos is blank (an empty text, an amount or a number
// of zero) the rule siVacios runs, otherwise siNo; both give the same target.
ReglaCalculo siVacios(const QStringList& campos, ReglaCalculo siVacios, ReglaCalculo siNo);
// A validation about the field campo ("OBJETO.CAMPO") whose condition reads
// the fields entradas (the field itself is always readable).
ReglaValidacion validacion(int lngCodigo, const QString& campo, ReglaValidacion::Gravedad gravedad,
                           const QStringList& entradas, std::function<bool(const ContextoReglas&)> incumple);

// Validations of one line each, found on the field campo.
// An amount below zero (the program's "negative amount" error).
ReglaValidacion noNegativo(const QString& campo);
// A field left empty: blank text, or an amount or a number of zero.
ReglaValidacion vacio(int lngCodigo, const QString& campo, Gravedad gravedad = ReglaValidacion::Bloqueante);
// An amount below minimo or above maximo (a blank field is 0).
ReglaValidacion fueraDeRango(int lngCodigo, const QString& campo, Currency minimo, Currency maximo,
                             Gravedad gravedad = ReglaValidacion::Bloqueante);
// An amount greater than the amount of the field maximo.
ReglaValidacion mayorQueCampo(int lngCodigo, const QString& campo, const QString& maximo,
                              Gravedad gravedad = ReglaValidacion::Bloqueante);
// A text, not blank, that is no item of the reference list lista.
ReglaValidacion noEnLista(int lngCodigo, const QString& campo, const QString& lista,
                          Gravedad gravedad = ReglaValidacion::Bloqueante);
// The validation, found only while the flag field marca holds "S".
ReglaValidacion siMarca(const QString& marca, ReglaValidacion validacion);
// The validation, found only while the text of the field campo (blanks
// trimmed) is one of valores.
ReglaValidacion siValor(const QString& campo, const QStringList& valores, ReglaValidacion validacion);
// The validation, found only while some field of campos is not blank.
ReglaValidacion siNoVacios(const QStringList& campos, ReglaValidacion validacion);
} // namespace Regla
