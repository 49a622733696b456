#pragma once

// Data files for the print module, written line by line from the record
// format "MI_FORMATO_ENTRADA" with the record-format engine: fields are set
// by name, so the lines follow whatever positions the format gives.
#include "components/impl/GestorFicherosBD.h"
#include "core/Codec.h"
#include "core/Collection.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace datos_modulo {

using Campos = std::vector<std::pair<const char*, QString>>;

// One record: the blank line of its type with the named fields set.
inline QString registro(const GestorFicherosBD& f, const QString& tipo, const Campos& campos) {
    Collection solo;
    solo.add(Value(tipo));
    QString linea = f.strRegistro(tipo, solo);
    for (const auto& [campo, valor] : campos)
        f.strInsertarCampo(linea, Value(valor), QLatin1String(campo), tipo);
    return linea;
}

// The boxes of a worked model-300 return: box, sign, digits with two
// implied decimals (amounts), or a percentage with two decimals.
struct Casilla {
    int casilla;
    const char* signo;
    const char* cifras;
};
inline const std::vector<Casilla>& casillasModelo300() {
    static const std::vector<Casilla> c{
        {2, "+", "1250000"}, // 12.500,00
        {3, "+", "200000"},  // 2.000,00
        {8, "+", "4575"},    // 45,75
        {21, "+", "2045075"}, {22, "+", "1612"},      {27, "+", "2046687"},
        {28, "+", "980050"},  {35, "+", "980050"},    {37, "-", "12345"}, // -123,45
        {40, "+", "1066637"}, {45, "+", "123456789"},                     // 1.234.567,89
    };
    return c;
}

// The block of one model-300 return for the first quarter of 2007.
inline std::vector<QString> bloqueModelo300(const GestorFicherosBD& f, const QString& nif,
                                            int secuencia = 1) {
    std::vector<QString> l;
    l.push_back(registro(f, "R01",
                         {{"NIF", nif},
                          {"NOMBRE", "Iñaki Etxeberria Peña"},
                          {"MODELO", "300"},
                          {"EJERCICIO", "2007"},
                          {"PERIODO", "1"},
                          {"SECUENCIA", QString::number(secuencia)},
                          {"IDIOMA", "C"}}));
    l.push_back(registro(f, "R02", {{"TFNO", "943000000"}}));
    l.push_back(registro(f, "R04",
                         {{"SIGLAS", "CL"},
                          {"VIA", "Mayor"},
                          {"NUM", "7"},
                          {"COD_POS", "20001"},
                          {"MUNICIPIO", "Donostia"},
                          {"PROVINCIA", "Venzaro"}}));
    l.push_back(registro(f, "R05",
                         {{"MARCA_FACT", "P"},
                          {"FIRMA_LOC", "Lugar"},
                          {"FIRMA_DIA", "15"},
                          {"FIRMA_MES", "abril"},
                          {"FIRMA_ANO", "2007"}}));
    l.push_back(registro(f, "R06", {{"ACT_EPI", "1653100"}, {"ACT_DES", "Comercio"}}));
    for (const Casilla& c : casillasModelo300())
        l.push_back(
            registro(f, "P00IM",
                     {{"CASILLA", QString::number(c.casilla)}, {"SIGNO", c.signo}, {"IMPORTE", c.cifras}}));
    l.push_back(
        registro(f, "P00P2", {{"CASILLA", "46"}, {"ENTERO", "16"}, {"PUNTO", "."}, {"DECIMALES", "00"}}));
    return l;
}

inline QByteArray fichero(const std::vector<QString>& lineas) {
    QByteArray b;
    for (const QString& l : lineas)
        b += Cp1252::encode(l) + kCrLf;
    return b;
}

} // namespace datos_modulo
