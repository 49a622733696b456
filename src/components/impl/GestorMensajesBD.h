/*
 * Declares the message component that holds each message's two texts in a hash keyed by normalized
 * group and number.
 */
#pragma once

#include "components/GestorMensajes.h"

#include <QHash>

// Our message component over the table MENSAJES of the reference database.
class GestorMensajesBD : public GestorMensajes {
public:
    bool booInicializar(const QString& strRutaBD, const QString& strAplicacion,
                        const QString& strAplicacionComun) override;
    QString strTextoMensaje(const QString& strGrupo, int intNumero, const QString& strIdioma) const override;
    bool booExisteMensaje(const QString& strGrupo, int intNumero) const override;

private:
    // The texts read from TXT_CAS and TXT_EUS.
    struct Texto {
        QString cas;
        QString eus;
    };
    // Uppercased, trimmed group, then "/", then the number.
    static QString clave(const QString& grupo, int numero);
    QHash<QString, Texto> m_textos;
};
