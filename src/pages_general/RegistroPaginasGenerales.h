#pragma once

// Registers the general-regime return pages in the run's page registry.
void RegistrarPaginasGenerales();
