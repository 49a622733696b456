#pragma once

#include "components/ImpresoEscrito.h"

#include <memory>

// The letter component of a request for rectification.
class ImpresoRectificacion : public ImpresoEscrito {};

// A new letter component (short-lived: the caller creates it for one letter).
std::unique_ptr<ImpresoRectificacion> nuevoImpresoRectificacion();
