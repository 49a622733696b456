#include "StandardTexts.h"

#include "RuntimeError.h"
#include "Text.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace {
QString& idioma() {
    static QString lang = QStringLiteral("C");
    return lang;
}
std::unique_ptr<QTranslator>& traductor() {
    static std::unique_ptr<QTranslator> t;
    return t;
}
} // namespace

void setStandardTextsLanguage(const QString& lang) {
    const QString nuevo = basqueWhenE(lang) ? QStringLiteral("E") : QStringLiteral("C");
    // The language in place already: its translation stays as it is loaded.
    if (traductor() && idioma() == nuevo) return;
    // Both files are built into the program; one missing is a broken build.
    auto t = std::make_unique<QTranslator>();
    const QString fichero = nuevo == QLatin1String("E") ? QStringLiteral(":/translations/qt_eu.qm")
                                                        : QStringLiteral(":/translations/qtbase_es.qm");
    if (!t->load(fichero)) throw RuntimeError(QStringLiteral("No se pudo cargar %1").arg(fichero));
    if (traductor()) QCoreApplication::removeTranslator(traductor().get());
    traductor() = std::move(t);
    QCoreApplication::installTranslator(traductor().get());
    idioma() = nuevo;
}

QString standardTextsLanguage() {
    return idioma();
}
