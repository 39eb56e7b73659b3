#pragma once

namespace BWAPI {
namespace Flag {
enum Enum { CompleteMapInformation = 0, UserInput = 1 };
}
} // namespace BWAPI
