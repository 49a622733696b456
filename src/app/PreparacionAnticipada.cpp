#include "PreparacionAnticipada.h"

#ifdef ORV_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef ORV_QTDBUS
#include <QDBusConnection>
#endif

PreparacionAnticipada::PreparacionAnticipada() {
#ifdef ORV_FONTCONFIG
    // The configuration Qt's font database reads when it first lists the
    // fonts; once loaded, its own call finds it in place.
    m_fuentes = std::thread([] { FcInit(); });
#endif
}

PreparacionAnticipada::~PreparacionAnticipada() {
    Terminar();
}

void PreparacionAnticipada::Terminar() {
    if (m_fuentes.joinable()) m_fuentes.join();
    if (m_bus.joinable()) m_bus.join();
}

void PreparacionAnticipada::AplicacionCreada() {
    if (m_fuentes.joinable()) m_fuentes.join();
#ifdef ORV_QTDBUS
    // The shared connection is made once per process, whichever thread asks
    // first; a later request, here the accessibility bridge's, takes it.
    m_bus = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}
