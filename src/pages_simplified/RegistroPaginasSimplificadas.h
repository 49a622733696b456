#pragma once

// Registers what the simplified-regime folder offers the run's page
// registry: the activity pages "F_ACT1" and "F_ACT2" of model 310 and the module
// grids "F_MOD_310" and "F_MOD_391".
void RegistrarPaginasSimplificadas();
