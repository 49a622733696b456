/*
 * Loads the message texts of two applications from the MENSAJES table and answers look-ups by
 * group and number. booInicializar must succeed before any look-up can find a text; after that,
 * reads touch only the in-memory hash.
 */
#include "GestorMensajesBD.h"

#include "core/Database.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QRegularExpression>

// Builds the key from the group and the number. For example, " abc " and 12 give "ABC/12", so a
// group matches whatever its case or surrounding blanks.
QString GestorMensajesBD::clave(const QString& grupo, int numero) {
    return trimBlanks(grupo).toUpper() + QLatin1Char('/') + QString::number(numero);
}

bool GestorMensajesBD::booInicializar(const QString& strRutaBD, const QString& strAplicacion,
                                      const QString& strAplicacionComun) {
    static const QRegularExpression codigo(QStringLiteral("^[A-Z]{3}$"));
    // Both application codes must be exactly three capital letters; otherwise no database is
    // opened.
    if (!codigo.match(strAplicacion).hasMatch() || !codigo.match(strAplicacionComun).hasMatch()) return false;
    Database db;
    db.open(strRutaBD, Database::OpenMode::ReadOnly);
    QueryResult r = db.query(QStringLiteral("SELECT GRUPO, NUMERO, TXT_CAS, TXT_EUS FROM MENSAJES "
                                            "WHERE APLICACION IN (?, ?)"),
                             {Value(strAplicacion), Value(strAplicacionComun)});
    QHash<QString, Texto> textos;
    for (const auto& f : r.rows)
        textos.insert(clave(f[0].toText(), f[1].toInt()), Texto{f[2].toText(), f[3].toText()});
    // With no rows, the texts of an earlier load stay in place. A row that repeats a key replaces
    // the one read before it.
    if (textos.isEmpty()) return false;
    m_textos = std::move(textos);
    return true;
}

QString GestorMensajesBD::strTextoMensaje(const QString& strGrupo, int intNumero,
                                          const QString& strIdioma) const {
    auto it = m_textos.constFind(clave(strGrupo, intNumero));
    // A missing message throws with error number 5.
    if (it == m_textos.constEnd())
        throw RuntimeError(QStringLiteral("No existe el mensaje %1 %2").arg(strGrupo).arg(intNumero), 5);
    // The TXT_EUS text is returned only when basqueWhenE accepts the language and that text is not
    // empty; otherwise the TXT_CAS text is returned.
    if (basqueWhenE(strIdioma) && !it->eus.isEmpty()) return it->eus;
    return it->cas;
}

bool GestorMensajesBD::booExisteMensaje(const QString& strGrupo, int intNumero) const {
    return m_textos.contains(clave(strGrupo, intNumero));
}
