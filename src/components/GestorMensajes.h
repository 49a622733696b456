#pragma once

#include <QString>
#include <memory>

// The message component: texts by group ("PAN", "CLS", "VAL", "INF",
// "ADJ", ...), number and language ("E" Basque, any other code Spanish).
class GestorMensajes {
public:
    virtual ~GestorMensajes() = default;

    // Loads the messages of the reference database at strRutaBD that
    // belong to the program codes given (three upper-case letters each).
    // True when loaded.
    virtual bool booInicializar(const QString& strRutaBD, const QString& strAplicacion,
                                const QString& strAplicacionComun) = 0;

    // The text of a message. A message without a text in Basque gives its
    // Spanish text; a message that does not exist is a RuntimeError naming
    // group and number (shown by the calling procedure's box).
    virtual QString strTextoMensaje(const QString& strGrupo, int intNumero,
                                    const QString& strIdioma) const = 0;
    virtual bool booExisteMensaje(const QString& strGrupo, int intNumero) const = 0;
};
using GestorMensajesPtr = std::shared_ptr<GestorMensajes>;
