#pragma once

// The validated entry box of the data fields: one inner text box named
// "txt" that filters what the user types by the kind of field, keeps a code
// beside the shown text, shows white on blue while it has the focus and
// cuts excess decimals when the focus leaves. The screen component
// configures it through its public members when it binds a screen.

#include <QString>
#include <QWidget>
#include <cstdint>

class QLineEdit;

class ctlTextBox : public QWidget {
    Q_OBJECT
public:
    explicit ctlTextBox(QWidget* parent = nullptr);
    ~ctlTextBox() override;

    // Configuration, set by the screen component.
    QString strValorGotFocus;                // the inner text when the box last got the focus
    std::int32_t lngNumeroMaximoDigitos = 0; // total digits of a NUMERO or IMPORTE box
    std::int32_t lngDecimales = 0;           // decimals of a NUMERO or IMPORTE box
    bool booCualquierCaracter = true;        // a TEXTO box accepts any character
    bool booAlfabeticos = false;             // ... the letters
    bool booDigitos = false;                 // ... the digits
    bool booEspacios = false;                // ... the blank
    QString strOtrosCaracteres;              // further characters a TEXTO box accepts
    QString strProhibidos;                   // characters refused in every box
    // Set by a screen whose box must never leave a typed character out
    // without a word (an invoice number): a character that does not fit is
    // refused with a message.
    bool booAvisarSiNoCabe = false;
    // Cleared by a screen that judges the decimals of an amount itself as
    // the box is left (and refuses what it cannot keep, with a message):
    // the box then keeps every decimal typed instead of cutting them.
    bool booCortarDecimales = true;

    bool booTabStop() const;
    void booTabStop(bool valor);
    // The accepted set of the key filter; empty means every character.
    QString strCaracteresAceptados() const;
    // Gives the box the focus (the focus handling runs as for the user's own move).
    void Enfocar();
    // The form's focus move to the box; a locked, disabled or hidden box
    // passes it on to the next control that can take it.
    void SetFocus() { EnfocarControl(this); }
    // Focuses a control of a form, or the next one after it that can take the focus.
    static void EnfocarControl(QWidget* control);
    QString strCodigo() const { return m_codigo; }
    void strCodigo(const QString& valor); // kept upper-cased and trimmed
    // The number at the start of the code ("." decimals), halves to even; 0 when there is none.
    std::int32_t lngCodigo() const;
    QString Text() const;                  // trimmed
    void Text(const QString& valor);       // trimmed; raises Change when the text changes
    void lngMaxLength(std::int32_t valor); // no edit goes past this length; 0 refuses every typed character
    void strToolTipText(const QString& valor);
    void intAlineacion(int valor); // 0 left, 1 right, 2 centred
    bool Enabled() const;
    void Enabled(bool valor); // also paints the background white
    // Background as a colour number 0x00BBGGRR; 0 when it cannot be read.
    std::int32_t lngBackColor() const;
    void lngBackColor(std::int32_t valor);
    void booSigno(bool valor);
    // "TEXTO", "NUMERO", "IMPORTE", "CODIGO", "FECHA" or "HORA" (upper-cased, trimmed); anything else is
    // "TEXTO".
    void strFormato(const QString& valor);
    QString strFormato() const { return m_formato; }
    void booMayusculas(bool valor);

    // Locked by the screen component: read-only and out of the focus chain.
    void Bloquear(bool valor);
    bool booBloqueado() const { return m_bloqueado; }
    // True when Bloquear(valor) would change nothing: the box is locked (or
    // not) with the colour and the focus of that state.
    bool booComoBloqueado(bool valor) const;

    QLineEdit* txt() const { return m_txt; }
    QSize sizeHint() const override;

    // The width the box needs to show the text whole.
    int intAnchoPara(const QString& texto) const;
    // The box at least as wide as the widest of the texts: a box that shows
    // a text taken from a list shows each one whole.
    void AnchoParaTextos(const QStringList& textos);
    // The largest amount the program takes or computes (11 integer digits,
    // the sign and the thousands points) in its screen form: what an amount
    // box shows whole.
    static QString strImporteMayor();

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ctlTextBoxFoco;
    friend class ctlTextBoxLimites;
    enum class Rechazo { Caracteres, Longitud, Tecleo };
    // Decides one character: false refuses it; ch may come back changed.
    // booLongitud: the length limit is judged too (a typed character).
    bool booAceptarCaracter(QChar& ch, bool booLongitud = true) const;
    // The length the limit counts: every character, but for the "." and
    // "," of a number.
    qsizetype lngLargo(const QString& texto) const;
    // True when despues has more decimals than an amount allows (and more than antes).
    bool booSobranDecimales(const QString& antes, const QString& despues) const;
    // Tells the user why text that came in was refused.
    void AvisarRechazo(Rechazo motivo, const QString& caracteres);
    bool booSuperaParteEntera(QChar ch) const;
    // The characters (digits, for a number) the box takes at most.
    int lngCifrasAdmitidas() const;
    // True when an edit that turns antes into despues keeps the length limit
    // and the integer room of an amount (or at least does not go further past them).
    bool booRespetaLimites(const QString& antes, const QString& despues) const;
    void AlRecibirFoco();
    void AlPerderFoco();
    void PintarColores(std::uint32_t fondo, std::uint32_t texto);

    QLineEdit* m_txt = nullptr;
    QString m_formato = QStringLiteral("TEXTO");
    bool m_signo = false;
    bool m_mayusculas = false;
    QString m_codigo;
    QString m_textoAnterior;  // the inner text before the edit being checked
    bool m_tecleando = false; // the edit being checked is a typed character
    std::int32_t m_maxLength = 0;
    bool m_bloqueado = false;
    bool m_tabStop = true;
    bool m_enfocado = false; // the focus handling ran and the focus has not left for another control
};
