/*
 * Defines the destructor out of line; the members clean up after themselves.
 */
#include "app/menu_handler_base.h"

namespace viewer {

MenuHandlerBase::~MenuHandlerBase() = default;

}  // namespace viewer
