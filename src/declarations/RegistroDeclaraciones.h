#pragma once

// Makes the declarant list's Declaraciones open the returns list of the declarant.
void RegistrarDeclaraciones();
