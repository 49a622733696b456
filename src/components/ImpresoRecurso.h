#pragma once

#include "components/ImpresoEscrito.h"

#include <memory>

// The letter component of an appeal for reconsideration.
class ImpresoRecurso : public ImpresoEscrito {};

// A new letter component (short-lived: the caller creates it for one letter).
std::unique_ptr<ImpresoRecurso> nuevoImpresoRecurso();
