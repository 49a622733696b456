#include "SinPasarPermisos.h"

#include <gtest/gtest.h>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

SinPasarPermisos::SinPasarPermisos(std::initializer_list<int> capacidades) {
    m_cabecera.version = _LINUX_CAPABILITY_VERSION_3;
    m_cabecera.pid = 0;
    if (::syscall(SYS_capget, &m_cabecera, m_antes) != 0) return;
    __user_cap_data_struct sin[2] = {m_antes[0], m_antes[1]};
    for (int c : capacidades)
        sin[CAP_TO_INDEX(c)].effective &= ~CAP_TO_MASK(c);
    m_cambiadas = ::syscall(SYS_capset, &m_cabecera, sin) == 0;
}

SinPasarPermisos::~SinPasarPermisos() {
    if (m_cambiadas) ::syscall(SYS_capset, &m_cabecera, m_antes);
}

void comoUsuarioCorriente(const std::function<void()>& paso) {
    std::thread hilo([&] {
        SinPasarPermisos usuario;
        ASSERT_TRUE(usuario.retenido());
        paso();
    });
    hilo.join();
}
