#pragma once

// While it lives, this thread is held to the files' modes as any user is:
// it gives up the capabilities that let root read and write past them (and,
// where asked, remove another user's file from a folder with the sticky
// bit). Capabilities belong to the thread, so the rest of the test process
// keeps its own.

#include <functional>
#include <initializer_list>
#include <linux/capability.h>

class SinPasarPermisos {
public:
    explicit SinPasarPermisos(std::initializer_list<int> capacidades = {CAP_DAC_OVERRIDE,
                                                                        CAP_DAC_READ_SEARCH});
    ~SinPasarPermisos();
    SinPasarPermisos(const SinPasarPermisos&) = delete;
    SinPasarPermisos& operator=(const SinPasarPermisos&) = delete;
    // The capabilities were given up.
    bool retenido() const { return m_cambiadas; }

private:
    __user_cap_header_struct m_cabecera{};
    __user_cap_data_struct m_antes[2]{};
    bool m_cambiadas = false;
};

// Runs paso on a thread of its own, held to the files' modes as a user who
// is not root is; what the thread gives up stays with it.
void comoUsuarioCorriente(const std::function<void()>& paso);

// From here on, every file this thread opens with all of flags among its
// open flags is refused with error, as the system refuses it (O_CREAT with
// ENOSPC: every file it would make, as on a disk out of inodes); other
// threads are not touched. It cannot be undone: call it on a thread of its own.
bool rechazarAperturas(unsigned flags, int error);
