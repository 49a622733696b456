#pragma once

#include "components/GestorFicheros.h"

#include <QHash>
#include <vector>

// Our record-format component over the table FORMATOS_FICHERO of the
// reference database.
class GestorFicherosBD : public GestorFicheros {
public:
    bool booCargarFormato(Database& bd, const QString& strFormato) override;
    QString strRegistro(const QString& strTipo, const Collection& valores) const override;
    QString strRegistroClaves(const QString& strTipo, const Collection& valoresClave) const override;
    QString strInsertarCampo(QString& linea, const Value& valor, const QString& strCampo,
                             const QString& strTipo = QString(), int intOpcion = 0) const override;
    QString strExtraerCampo(const QString& linea, const QString& strCampo, const QString& strTipo,
                            int intOpcion, bool& ok) const override;
    QString strTipoRegistro(const QString& linea) const override;
    int intLongitudRegistro(const QString& strTipo) const override;

private:
    struct Campo {
        QString nombre;
        int codigo = 0;
        int posicion = 1; // from 1
        int longitud = 0;
        QChar tipo; // 'C', 'A' or 'N'
        bool derecha = false;
        QChar relleno = QLatin1Char(' ');
    };
    struct Registro {
        QString tipo;
        std::vector<Campo> campos;
        int longitud = 0;
        bool conConstante = false;
    };

    const Registro& registro(const QString& tipo) const;
    const Registro& registroDeLinea(const QString& linea, const QString& tipo) const;
    const Campo& campo(const Registro& r, const QString& nombre) const;
    // The field's text: the value checked and padded to the field's length.
    QString texto(const Registro& r, const Campo& c, const Value& valor) const;
    QString linea(const Registro& r, const std::vector<QString>& textos) const;

    QString m_formato;
    QHash<QString, Registro> m_registros; // record type (as written) -> layout
};
