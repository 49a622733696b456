/*
 * Checks identifiers in four shapes: eight digits and a letter, X/Y/Z then seven digits and a
 * letter, K/L/M likewise, and an entity letter with seven digits and a control character. FijarNif
 * only stores the text. Each query normalizes it again, always zero-padded for the checks, and
 * then matches the shapes in turn.
 */
#include "ValidadorNifImpl.h"

#include <QRegularExpression>

std::unique_ptr<ValidadorNif> nuevoValidadorNif() {
    return std::make_unique<ValidadorNifImpl>();
}

namespace {
const QString kLetrasDni = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");

// The letter is chosen by the number modulo 23. For example, 12345678 % 23 = 14 gives 'Z'.
QChar letraDni(qint64 numero) {
    return kLetrasDni.at(static_cast<int>(numero % 23));
}

bool esDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Control digit of an entity's number (the 7 digits after its letter).
int controlCif(const QString& digitos) {
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        int d = digitos.at(i).digitValue();
        if (i % 2 == 0) {
            d *= 2;
            d = d / 10 + d % 10;
        }
        suma += d;
    }
    return (10 - suma % 10) % 10;
}
} // namespace

QString ValidadorNifImpl::normalizar(const QString& nif, bool relleno) {
    QString s;
    // Keeps only letters and digits, uppercased. For example, "x-123-a" becomes "X123A".
    for (QChar c : nif.toUpper())
        if (c.isLetterOrNumber()) s += c;
    if (!relleno || s.isEmpty()) return s;
    // Zero padding of the digits between the leading letter (if any) and the final control character.
    const bool letraInicial = !esDigito(s.at(0));
    const bool letraFinal = s.size() > 1 && !esDigito(s.back());
    const int inicio = letraInicial ? 1 : 0;
    const int fin = letraFinal || letraInicial ? s.size() - 1 : s.size();
    // A lone leading letter leaves no digit span, so the text is returned as it is.
    if (fin < inicio) return s;
    const QString digitos = s.mid(inicio, fin - inicio);
    for (QChar c : digitos)
        if (!esDigito(c)) return s;
    const int ancho = letraInicial ? 7 : 8;
    // For example, "X123A" pads its seven-digit span to "X0000123A"; without a leading letter the
    // span gets eight digits.
    return s.left(inicio) + digitos.rightJustified(ancho, QLatin1Char('0')) + s.mid(fin);
}

bool ValidadorNifImpl::valido(const QString& s) {
    static const QRegularExpression dni(QStringLiteral("^([0-9]{8})([A-Z])$"));
    static const QRegularExpression nie(QStringLiteral("^([XYZ])([0-9]{7})([A-Z])$"));
    static const QRegularExpression klm(QStringLiteral("^([KLM])([0-9]{7})([A-Z])$"));
    static const QRegularExpression cif(QStringLiteral("^([ABCDEFGHJNPQRSUVW])([0-9]{7})([0-9A-J])$"));
    if (auto m = dni.match(s); m.hasMatch())
        return letraDni(m.captured(1).toLongLong()) == m.captured(2).at(0);
    if (auto m = nie.match(s); m.hasMatch()) {
        // X, Y and Z stand for 0, 1 and 2 in front of the digits.
        const qint64 n =
            QStringLiteral("XYZ").indexOf(m.captured(1)) * 10000000LL + m.captured(2).toLongLong();
        return letraDni(n) == m.captured(3).at(0);
    }
    if (auto m = klm.match(s); m.hasMatch())
        return letraDni(m.captured(2).toLongLong()) == m.captured(3).at(0);
    if (auto m = cif.match(s); m.hasMatch()) {
        const QChar tipo = m.captured(1).at(0);
        const QChar control = m.captured(3).at(0);
        const int digito = controlCif(m.captured(2));
        // The control may be the digit itself or the letter at that digit in "JABCDEFGHI", so 4
        // gives 'D'. Entity letters in "NPQRSW" accept only the letter, and those in "ABEH" accept
        // only the digit.
        const QChar letra = QStringLiteral("JABCDEFGHI").at(digito);
        const bool soloLetra = QStringLiteral("NPQRSW").contains(tipo);
        const bool soloDigito = QStringLiteral("ABEH").contains(tipo);
        if (esDigito(control)) return !soloLetra && control.digitValue() == digito;
        return !soloDigito && control == letra;
    }
    return false;
}

void ValidadorNifImpl::FijarNif(const QString& strNif) {
    m_nif = strNif;
}

QString ValidadorNifImpl::strNifNormalizado() const {
    // Unlike the checks below, padding here depends on m_rellenar.
    return normalizar(m_nif, m_rellenar);
}

bool ValidadorNifImpl::booValido() const {
    return valido(normalizar(m_nif, true));
}

bool ValidadorNifImpl::booTipoNifA() const {
    const QString s = normalizar(m_nif, true);
    // Valid and beginning with a digit or K, L or M.
    return valido(s) && (esDigito(s.at(0)) || QStringLiteral("KLM").contains(s.at(0)));
}

bool ValidadorNifImpl::booTipoNifB() const {
    const QString s = normalizar(m_nif, true);
    return valido(s) && QStringLiteral("XYZ").contains(s.at(0));
}

bool ValidadorNifImpl::booTipoNifC() const {
    const QString s = normalizar(m_nif, true);
    return valido(s) && QStringLiteral("EJ").contains(s.at(0));
}
