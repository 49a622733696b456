#pragma once

// Registers what the simplified-regime folder offers the run's page
// registry: the activities page "F_ACT1" of model 310 and the module
// grids "F_MOD_310" and "F_MOD_391".
void RegistrarPaginasSimplificadas();
