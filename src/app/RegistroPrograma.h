#pragma once

// Registers every part of the program in the registries through which the
// windows reach one another (declarants, returns, pages, editor, filing,
// letters, backups, the filing list, maintenance): the program does it
// before start-up, and so does a test that drives the whole program.
void RegistrarPrograma();
