#pragma once

// Work that the first window of the program waits for, begun on worker
// threads while the main thread goes on with its own steps:
// - the font configuration, read while the application object connects to
//   the display (the program's icon and the splash draw text at once);
// - the connection to the session bus, which the first label's change asks
//   for on behalf of the accessibility tools: where no bus runs, looking
//   for one means starting a process and waiting for it to fail.
// Neither changes what the program does: the same configuration and the
// same shared connection are made, only earlier and beside the main thread.

#include <thread>

class PreparacionAnticipada {
public:
    // Before the application object: the font configuration.
    PreparacionAnticipada();
    // Waits for every worker.
    ~PreparacionAnticipada();
    void Terminar();
    PreparacionAnticipada(const PreparacionAnticipada&) = delete;
    PreparacionAnticipada& operator=(const PreparacionAnticipada&) = delete;

    // Once the application object exists: waits for the font configuration
    // (the next step draws text) and begins the session bus connection,
    // which must end (Terminar) before the application object goes.
    void AplicacionCreada();

private:
    std::thread m_fuentes;
    std::thread m_bus;
};
