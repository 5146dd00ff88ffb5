// The calculator's register block as the block operations receive it. Standard C++ only.
#pragma once

#include <array>
#include <string>

// The five register slots, in their fixed order.
enum RegisterSlot : std::size_t { Working, Entry, Expression, LastResult, Trail };

using RegisterBlock = std::array<std::string, 5>;
